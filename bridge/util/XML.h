#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/DateTime.h"

namespace Kp::Extend {

// A reader over the kit's XML asset files (read through CoreManager::getAssetsFileData).
// Node paths name one element or attribute per step, split at "/" or "\"; where elements
// share a name the last one counts. A file that is empty or not well formed reads as an
// empty document (logged once), and a path that leads nowhere gives an empty node, whose
// conversions all give their type's zero value. Nothing in the game reads XML.
class XML {
public:
    class Node {
    public:
        Node() = default;
        bool Valid() const { return impl_ != nullptr; }
        Node Get(std::string_view path) const;
        // An element's inner text or an attribute's value; "" for an empty node.
        std::string asString() const;
        bool asBool() const;
        float asFloat() const;
        double asDouble() const;
        std::int32_t asInt() const;
        std::uint32_t asUInt() const;
        std::int64_t asLong() const;
        std::uint64_t asULong() const;
        std::int16_t asShort() const;
        std::uint16_t asUShort() const;
        std::uint8_t asByte() const;
        // "yyyy-mm-dd[ hh:mm:ss]"; 1970-01-01 otherwise.
        Brightwell::DateTime asDateTime() const;
        // Seconds, "hh:mm:ss" or a number of seconds.
        double asTimeSpan() const;

        struct Impl;
        explicit Node(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

    private:
        std::shared_ptr<const Impl> impl_;
    };

    class Doc {
    public:
        Node Get(std::string_view path) const;
        bool Loaded() const;

        struct Impl;
        explicit Doc(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

    private:
        std::shared_ptr<Impl> impl_;
    };

    static constexpr std::string_view PATH_SEPARATORS = "/\\";

    // The document of the kit's asset file, read and parsed once per run.
    static Doc GetDoc(const std::string& path);
    static Node Get(const std::string& path, std::string_view nodePath);
    // A document from text, as the kit's file would give it (tests, tools).
    static Doc Parse(const std::string& text, const std::string& nameForLog);
    static void ResetForTests();
};

}  // namespace Kp::Extend
