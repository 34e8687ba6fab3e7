/*
 * Runs the page launcher with a recording spawner instead of a real process, so a test can compare
 * the exact argument list that would be started. A table of targets covers what is opened and what
 * is refused. A second test leaves the default spawner in place with a program that cannot be
 * found, and the last reaches the spawner through the kit's static calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "kits/KitTestSupport.h"
#include "kits/android/AndroidKitStandIn.h"
#include "kits/android/PageLauncher.h"

namespace fs = std::filesystem;
using kits::PageLauncher;
using kits_test::TestFolder;
using kits_test::WriteFile;

namespace {

TEST(PageLauncher, OpensOnlyWebAddressesAndExistingLocalFiles) {
    const fs::path folder = TestFolder();
    WriteFile(folder / "pages" / "privacy.html", "<html></html>");
    // Compared as text with the spawned argument, so it has to be absolute and normalised already.
    const std::string local = fs::absolute(folder / "pages" / "privacy.html").lexically_normal().string();
    struct Case {
        std::string target;
        // Empty means refused: Open gives false, nothing is spawned and one warning is logged.
        std::optional<std::string> opened;
    };
    const Case cases[] = {
        {"pages/privacy.html", local},
        {local, local},
        {"https://example.org/privacy?x=1", "https://example.org/privacy?x=1"},
        {"HTTP://example.org", "HTTP://example.org"},
        {"pages/missing.html", std::nullopt},
        {"pages", std::nullopt},  // a folder
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},  // no such local file either
        {"https://", std::nullopt},
        {"https://example.org/a b", std::nullopt},
        {"https://example.org/\n--flag", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the warning count below starts from zero.
        engine::LogCapture log;
        std::vector<std::vector<std::string>> spawned;
        PageLauncher launcher;
        launcher.SetSpawner([&](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return 0;
        });
        EXPECT_EQ(launcher.Open(c.target, folder), c.opened.has_value()) << c.target;
        if (c.opened) {
            ASSERT_EQ(spawned.size(), 1u) << c.target;
            EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", *c.opened})) << c.target;
        } else {
            EXPECT_TRUE(spawned.empty()) << c.target;
            EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1) << c.target;
        }
    }
}

TEST(PageLauncher, AMissingOpenerIsLoggedAndNothingHappens) {
    const fs::path folder = TestFolder();
    WriteFile(folder / "agreement.html", "<html></html>");
    engine::LogCapture log;
    // No spawner is set here, so a real start is tried and has to fail.
    PageLauncher launcher("harbor-falcon-no-such-opener");
    EXPECT_FALSE(launcher.Open("agreement.html", folder));
    EXPECT_TRUE(log.ContainsSubstring("cannot start harbor-falcon-no-such-opener"));
}

TEST(PageLauncher, TheKitOpensItsShippedLocalPages) {
    const fs::path data = HF_SOURCE_DATA;
    kits::AndroidKitStandIn kit(kits::AndroidKitConfig::FromFile(data / "kits" / "android_kit.json"));
    std::vector<std::string> opened;
    kit.SetPageSpawner([&](const std::vector<std::string>& argv) {
        // Element 0 is the opener, element 1 the page; at() throws if the page is absent.
        opened.push_back(argv.at(1));
        return 0;
    });
    for (const char* m : {"openPrivacyPolicy", "openUserAgreementByWeb"})
        kit.CallStatic("com.corlune.game.AndroidBridge", m, {}, engine::JavaType::Void);
    // Stops the test here, since both elements are indexed next.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(fs::path(opened[0]).filename(), "privacy.html");
    EXPECT_EQ(fs::path(opened[1]).filename(), "agreement.html");
    for (const std::string& page : opened) EXPECT_TRUE(fs::is_regular_file(page)) << page;
}

}  // namespace
