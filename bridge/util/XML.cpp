/*
 * Parses XML with pugixml and answers path lookups with small nodes that convert their text on
 * demand. GetDoc reads a file through CoreManager, parses it and keeps the result in a map;
 * Doc::Get then starts at the document node and walks the path one step at a time. Nodes share
 * ownership of the parsed document, so they stay usable after the map is cleared. Failures travel
 * as empty objects, not exceptions: an unloaded document gives an empty node, and that converts to
 * a zero value.
 */
#include "bridge/util/XML.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "bridge/core/CoreManager.h"
#include "bridge/util/ZKToolTimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace Kp::Extend {

struct XML::Doc::Impl {
    pugi::xml_document doc;
    bool loaded = false;
};

// At most one of element and attribute is set. The pugixml handles do not own what they point to,
// so a node without owner would dangle once the document went.
struct XML::Node::Impl {
    std::shared_ptr<const XML::Doc::Impl> owner;  // keeps the parsed document alive
    pugi::xml_node element;
    pugi::xml_attribute attribute;
};

namespace {

// A local static is built on first use, so it does not depend on the initialisation order of other
// source files.
std::map<std::string, XML::Doc>& Docs() {
    static std::map<std::string, XML::Doc> docs;
    return docs;
}

const bool kStateRegistered =
    engine::ProcessState::Register("Kp.XML", &XML::ResetForTests, engine::ProcessState::Services);

// Empty steps are dropped, so "a//b\c/" gives a, b, c. The pieces are views into path and must not
// outlive it.
std::vector<std::string_view> Steps(std::string_view path) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = path.find_first_of(XML::PATH_SEPARATORS, start);
        const std::string_view step = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (!step.empty()) out.push_back(step);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// One step down: the last child element of that name, else the attribute of that name.
std::shared_ptr<const XML::Node::Impl> Step(const std::shared_ptr<const XML::Node::Impl>& from, std::string_view name) {
    // An attribute has no element, so a path that goes on past an attribute ends here as not
    // found.
    if (!from || !from->element) return nullptr;
    // pugixml wants a terminated string, which a view into the middle of a path is not.
    const std::string key(name);
    pugi::xml_node last;
    for (pugi::xml_node child = from->element.child(key.c_str()); child; child = child.next_sibling(key.c_str()))
        last = child;
    auto next = std::make_shared<XML::Node::Impl>();
    next->owner = from->owner;
    // An element hides an attribute of the same name; the attribute is tried when no such child
    // exists.
    if (last) next->element = last;
    else if (pugi::xml_attribute a = from->element.attribute(key.c_str())) next->attribute = a;
    else return nullptr;
    return next;
}

// The whole trimmed text has to be one number that fits T, otherwise the result is zero. "12abc",
// and "1.5" read as an integer, give 0; so does "300" read as a byte, as nothing is clamped.
template <class T>
T Number(const std::string& text) {
    T value{};
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\r')) ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\n' || e[-1] == '\r')) --e;
    const auto [ptr, ec] = std::from_chars(b, e, value);
    if (b == e || ec != std::errc() || ptr != e) return T{};
    // from_chars accepts "inf" and "nan" for floating types, and these are turned into zero as
    // well.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return T{};
    return value;
}

}  // namespace

// An empty path has no steps and returns the same node.
XML::Node XML::Node::Get(std::string_view path) const {
    std::shared_ptr<const Impl> at = impl_;
    for (std::string_view step : Steps(path)) {
        at = Step(at, step);
        if (!at) return Node();
    }
    return Node(at);
}

std::string XML::Node::asString() const {
    if (!impl_) return "";
    if (impl_->attribute) return impl_->attribute.value();
    // This is the first text directly inside the element, not the text of nested elements. A
    // missing text gives "".
    return impl_->element.text().get();
}

// Three spellings count as true; "1" and " true " with spaces are false, since nothing is trimmed
// here.
bool XML::Node::asBool() const {
    const std::string s = asString();
    return s == "true" || s == "True" || s == "TRUE";
}
float XML::Node::asFloat() const { return static_cast<float>(Number<double>(asString())); }
double XML::Node::asDouble() const { return Number<double>(asString()); }
std::int32_t XML::Node::asInt() const { return Number<std::int32_t>(asString()); }
std::uint32_t XML::Node::asUInt() const { return Number<std::uint32_t>(asString()); }
std::int64_t XML::Node::asLong() const { return Number<std::int64_t>(asString()); }
std::uint64_t XML::Node::asULong() const { return Number<std::uint64_t>(asString()); }
std::int16_t XML::Node::asShort() const { return Number<std::int16_t>(asString()); }
std::uint16_t XML::Node::asUShort() const { return Number<std::uint16_t>(asString()); }
std::uint8_t XML::Node::asByte() const { return Number<std::uint8_t>(asString()); }

Brightwell::DateTime XML::Node::asDateTime() const {
    return ZKToolTimeManager::ParseDate(asString()).value_or(Brightwell::DateTime());
}

// "01:30:15" gives 3600 + 1800 + 15 = 5415, and "90" gives 90. The clock form needs two digits in
// each part: "1:30:15" has seven characters, fails as a number and gives 0.
double XML::Node::asTimeSpan() const {
    const std::string s = asString();
    if (s.size() == 8 && s[2] == ':' && s[5] == ':')
        return Number<int>(s.substr(0, 2)) * 3600.0 + Number<int>(s.substr(3, 2)) * 60.0 + Number<int>(s.substr(6, 2));
    return Number<double>(s);
}

bool XML::Doc::Loaded() const { return impl_ && impl_->loaded; }

XML::Node XML::Doc::Get(std::string_view path) const {
    if (!Loaded()) return Node();
    auto root = std::make_shared<Node::Impl>();
    root->owner = impl_;
    // The start is the document node above the root element, so a path has to begin with the root
    // element's own name.
    root->element = impl_->doc;
    return Node(root).Get(path);
}

XML::Doc XML::Parse(const std::string& text, const std::string& nameForLog) {
    auto impl = std::make_shared<Doc::Impl>();
    // load_buffer works on its own copy, so text may be released afterwards.
    const pugi::xml_parse_result r = impl->doc.load_buffer(text.data(), text.size());
    impl->loaded = static_cast<bool>(r) && impl->doc.first_child();
    if (!impl->loaded)
        engine::Log::WarningF("XML: {} is empty or not well formed ({}); it reads as empty", nameForLog,
                              text.empty() ? "no text" : r.description());
    return Doc(std::move(impl));
}

// A failed read is stored too: without a CoreManager, or with an empty text, the unloaded document
// stays under this path and later calls do not try again. The returned Doc shares the stored one's
// data.
XML::Doc XML::GetDoc(const std::string& path) {
    auto& docs = Docs();
    if (auto it = docs.find(path); it != docs.end()) return it->second;
    CoreManager* core = CoreManager::Instance();
    const std::string text = core ? core->getAssetsFileData(path) : std::string();
    engine::Log::Info("@@@@ Read xml file " + path);
    return docs.emplace(path, Parse(text, path)).first->second;
}

XML::Node XML::Get(const std::string& path, std::string_view nodePath) { return GetDoc(path).Get(nodePath); }

// Docs and nodes already handed out keep their documents; the next GetDoc reads the file again.
void XML::ResetForTests() { Docs().clear(); }

}  // namespace Kp::Extend
