/*
 * Gives the kit tests a folder of their own, small file helpers and a component that records
 * messages. A test adds a recorder under the object name the kit addresses, lets the world step,
 * and then reads what arrived and on which frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace kits_test {

// A fresh folder below the build folder for the running test.
inline std::filesystem::path TestFolder() {
    // There is current test info only while a test is running, so this must be called from a test
    // or its SetUp.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterised tests contain slashes, which would otherwise split the name into
    // nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    const std::filesystem::path folder = std::filesystem::path(HF_TEST_OUTPUT) / "kits" / name;
    // A second call in the same test deletes what the first one's folder held.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Stands in for a manager's scene object: records the kit's messages and the frame each
// arrived in.
class MessageRecorder final : public engine::Component {
public:
    struct Received {
        std::string method;
        std::string text;
        std::int64_t frame;
    };
    void Listen(std::initializer_list<const char*> methods) {
        for (const char* m : methods) {
            std::string method = m;
            // The name is captured by value because the loop's string is gone by the time a
            // message arrives.
            RegisterMessageHandler(method, [this, method](const std::string& text) {
                received.push_back({method, text, GetWorld()->FrameCount()});
            });
        }
    }
    int Count(const std::string& method) const {
        int n = 0;
        for (const auto& r : received) n += r.method == method;
        return n;
    }
    std::vector<Received> received;
};

inline MessageRecorder* AddRecorder(engine::World& world, const char* objectName,
                                    std::initializer_list<const char*> methods) {
    // The world owns the recorder, so the pointer must not be used after the world ends.
    auto* r = world.CreateGameObject(objectName)->AddComponent<MessageRecorder>();
    r->Listen(methods);
    return r;
}

}  // namespace kits_test
