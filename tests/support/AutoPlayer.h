#pragma once

// A player that plays the real game by itself, through pointer input only: a thumb on the lower
// screen steers the floating joystick, a finger taps the buttons of the pages the game opens.
// It reads no more of the game than a person sees on the screen: where things stand, how full
// the piles and the carried stack are, the counters and the prices written on the zones.
//
// The policy is simple and greedy. In order: step onto an armed unlock pad (a new dock, the
// way to the next world); unload what is carried where a station takes it; pay into the
// cheapest zone on offer that the purse covers; pick money up when that makes the next zone
// affordable; fetch what a station asks for from where it lies; otherwise pick up whatever
// money lies about, or pay part of the cheapest zone.
//
// Used by the end-to-end tests, the benchmarks and tools/autoplay. Same seed, same play.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace app {
class GameApp;
}

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Brightwell {
class UIPage;
namespace HarborFalcon {
class ResourceExtractorBehavior;
class UpgradePurchaseZoneBehavior;
}  // namespace HarborFalcon
}  // namespace Brightwell

namespace test_support {

class AutoPlayer {
public:
    // A moment worth telling: what happened and on which frame of the player's play.
    struct Milestone {
        std::int64_t frame = 0;
        std::string what;
    };

    explicit AutoPlayer(app::GameApp& game);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // The purse the player saves up in a finished world before it steps onto the travel pad
    // (0, the default: it travels at once). The next world's first stages are dear, and a
    // world earns nothing before its first dock's station is bought.
    void SetPurseToTravel(int money) { purseToTravel_ = money; }
    // Every decision, with its frame and where the player stands, goes to `trace` (tools/autoplay
    // --trace; the standard error when HF_AUTOPLAY_TRACE is set), for finding out why a play
    // stalls.
    void SetTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }

    // Plays frame by frame until `done` holds (checked before every frame) or `maxFrames`
    // frames have run; whether `done` held.
    bool PlayUntil(const std::function<bool()>& done, std::int64_t maxFrames);

    // Frames played so far, and the moments met on the way (levels reached, docks opened,
    // worlds loaded, pages answered).
    std::int64_t Frames() const { return frames_; }
    const std::vector<Milestone>& Milestones() const { return milestones_; }
    // What the player is busy with now, for failure messages.
    const std::string& Doing() const { return task_.what; }
    // How many stages it bought, pages it answered, loads it carried.
    int StagesBought() const { return stagesBought_; }
    int PagesAnswered() const { return pagesAnswered_; }
    int LoadsCarried() const { return loadsCarried_; }
    int Decisions() const { return decisions_; }

    // The button a finger taps on a page the game opened (or any screen over the game): one of the names below, in this
    // order of preference, else the first button of the page that can be tapped.
    static const std::vector<std::string>& AnswerWords();
    // The displayed page other than the main game page, or null.
    static Brightwell::UIPage* OpenPage();

private:
    // What the thumb is doing: walking somewhere and then standing there while `stay` holds.
    struct Task {
        std::string what;
        engine::Vector3 target;
        float reach = 0.4f;
        // Arrived when this holds (inside a zone's footprint), besides the distance.
        std::function<bool()> arrived;
        std::function<bool()> stay;
        int standFrames = 0;  // at most this long standing
        bool active = false;
        bool standing = false;
        int walked = 0;
        int stood = 0;
        // Stuck detection: the best distance so far and when it last improved.
        float best = 1e9f;
        int sinceBest = 0;
        // The next corner on the way and how many frames until the way is looked up again.
        engine::Vector3 turn;
        int turnAge = 0;
    };

    void Step();
    void Decide();
    void Walk(Task& task);
    // Answers the page the game opened, or any other screen that lies over the game where the
    // thumb steers (a popup that is no page); whether one is open.
    bool AnswerPage();
    engine::GameObject* Covering();
    // The page or screen canvas that takes a touch at `point` before the game, or null.
    engine::GameObject* CoverAt(engine::Vector2 point) const;
    // Where the thumb rests on the glass to steer.
    static engine::Vector2 Thumb();
    bool AnswerNewLevelPanel();
    void Tap(engine::Button& button);
    void ThumbUp();
    void Note(std::string what);
    void WatchProgress();

    // Walks into the transfer zone and stands there while `more` holds and items keep moving.
    void TransferAt(Brightwell::HarborFalcon::ResourceExtractorBehavior& zone, const std::string& what,
                    std::function<bool()> more);
    bool TryUnlockPad();
    bool TryUnload();
    bool TryBuy(bool partly);
    bool TryCollect(bool any);
    bool TryFetch();
    bool TryBooth();
    bool StepOff(Brightwell::HarborFalcon::UpgradePurchaseZoneBehavior& zone);

    app::GameApp& game_;
    Task task_;
    bool thumbDown_ = false;
    int purseToTravel_ = 0;
    std::function<void(const std::string&)> trace_;
    engine::Vector2 lastThumb_;
    std::int64_t frames_ = 0;
    std::vector<Milestone> milestones_;
    int stagesBought_ = 0;
    int pagesAnswered_ = 0;
    int loadsCarried_ = 0;
    int decisions_ = 0;
    int giveUps_ = 0;
    // The page being answered, when it opened and the last tap.
    engine::Ref<engine::GameObject> page_;
    std::int64_t pageSince_ = 0;
    std::int64_t nextCoverLook_ = 0;
    std::int64_t lastTap_ = -1'000'000;
    // The button tapped last on this page, the money then, and the buttons passed over.
    engine::Ref<engine::Button> tapped_;
    int moneyAtTap_ = 0;
    std::vector<engine::Ref<engine::Button>> passed_;
    // The zone paid into last, its stage, and whether that visit took any money.
    engine::Ref<Brightwell::HarborFalcon::UpgradePurchaseZoneBehavior> lastZone_;
    int lastZoneLevel_ = 0;
    std::shared_ptr<bool> lastZoneTook_;
    // The booth is looked in on now and then, not on every idle moment.
    std::int64_t nextBooth_ = 0;
    // Targets the thumb could not reach, left alone for a while: position and until when.
    std::vector<std::pair<engine::Vector3, std::int64_t>> unreachable_;
    // Watched for milestones.
    int level_ = 0;
    int world_ = 0;
    int openDocks_ = 0;
    std::int64_t loadedFrames_ = 0;
    // Upgrade levels last seen, by upgrade type.
    std::map<int, int> levels_;
    bool loaded_ = false;
};

}  // namespace test_support
