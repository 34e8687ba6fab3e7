/*
 * Turns JSON values into typed fields and reports the first thing wrong, with its JSON path, to
 * the LoadContext. The FieldReader members here support the header's operator(): they name the
 * record, build paths and, once Fields() has visited everything, look for members nobody asked
 * for. The field_detail functions convert single values in two styles: colours, rotations and
 * numbers hand back an error text or false for the caller to report, while references, assets and
 * templates fail the context themselves. Scene references yield just an id here, since their
 * targets are bound later by LoadContext::ResolveRefs.
 */
#include "engine/reflect/FieldReader.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"

namespace engine {

// A name given by the caller wins; ReadValue passes none for nested records, so those fall back to
// the C++ type.
std::string FieldReader::TypeName() const {
    return typeName_.empty() ? DisplayTypeName(type_) : std::string(typeName_);
}

void FieldReader::Missing(std::string_view name) {
    ctx_.Fail(JsonPathKey(path_, name), fmt::format("missing required field '{}' of {}", name, TypeName()));
}

// The result refers to at_, so the next call overwrites it; assign() lets the buffer's capacity
// serve field after field.
const std::string& FieldReader::FieldPath(std::string_view name) {
    at_.assign(path_);
    AppendPathKey(at_, name);
    return at_;
}

// Must run after Fields(). MarkRead counts a member once even if its name is visited twice, so
// equal counts prove that nothing is left over; with 3 members and 2 read, the scan below finds
// the third.
void FieldReader::Finish() {
    // Every member read (each at most once) leaves none unknown.
    if (ctx_.Failed() || readCount_ == object_.size()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        const std::string& key = it.key();
        // Members are matched by address, not by name: &*it is the same value inside object_ that
        // operator() handed to MarkRead.
        if (WasRead(&*it)) continue;
        ctx_.Fail(JsonPathKey(path_, key), fmt::format("unknown field '{}' for {}", key, TypeName()));
        return;
    }
}

namespace field_detail {

// On failure, out may already hold the leading elements, so callers pass a scratch array and copy
// it only on success.
bool ReadFloats(const Json& j, float* out, size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        double d = j[i].get<double>();
        // Checked as a double, because converting a value beyond float's range (1e39, say) is
        // undefined. The negated <= also turns away NaN, which compares false with everything.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string ReadColor(const Json& j, Color& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {0, 0, 0, 1};
            bool ok = true;
            // i is the offset of a digit pair after the '#', and i / 2 its channel. "#FF8000" runs
            // for i = 0, 2, 4 and gives 1, 128/255 (about 0.502) and 0, with alpha left at 1.
            for (size_t i = 0; i + 1 < s.size() && ok; i += 2) {
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                ok = hi >= 0 && lo >= 0;
                if (ok) c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = Color(c[0], c[1], c[2], c[3]);
                return {};
            }
        }
        return fmt::format("'{}' is not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")", s);
    }
    float c[4] = {0, 0, 0, 1};
    // The size test comes first because ReadFloats writes j.size() floats into the four slots of
    // c. Three elements leave alpha at 1; values are not clamped to 0..1.
    if (j.is_array() && (j.size() == 3 || j.size() == 4) && ReadFloats(j, c, j.size())) {
        out = Color(c[0], c[1], c[2], c[3]);
        return {};
    }
    return "expected a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB\"";
}

// The array's length picks the form: three numbers are Euler angles, four are quaternion
// components, normalized so the file need not give unit length.
std::string ReadQuaternion(const Json& j, Quaternion& out) {
    float v[4] = {};
    if (j.is_array() && j.size() == 3 && ReadFloats(j, v, 3)) {
        out = Quaternion::Euler(v[0], v[1], v[2]);
        return {};
    }
    if (j.is_array() && j.size() == 4 && ReadFloats(j, v, 4)) {
        out = Quaternion(v[0], v[1], v[2], v[3]).Normalized();
        return {};
    }
    return "expected a rotation: Euler degrees [x, y, z] or a quaternion [x, y, z, w]";
}

bool ReadInt64(const Json& j, int64_t& out) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        // Without this test 9223372036854775808, one past the int64_t maximum, would come out
        // negative after the cast.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    out = j.get<int64_t>();
    return true;
}

namespace {
// {"<key>": value} with nothing else; value may be anything (checked by the caller).
const Json* Tagged(const Json& j, const char* key) {
    if (!j.is_object() || j.size() != 1) return nullptr;
    auto it = j.find(key);
    // The pointer leads into j, so it is valid only while j is alive and unchanged.
    return it == j.end() ? nullptr : &*it;
}
}  // namespace

// False means either null or an error, so the caller has to ask ctx.Failed() before clearing its
// field, as ReadRef does. Null is accepted before the scene check and so is valid in any file.
bool ReadRefId(const Json& j, int64_t& id, const std::string& path, LoadContext& ctx) {
    if (j.is_null()) return false;
    const Json* v = Tagged(j, "ref");
    if (!v || !ReadInt64(*v, id)) {
        ctx.Fail(path, "expected a reference {\"ref\": <id>} or null");
        return false;
    }
    if (!ctx.AllowsSceneRefs()) {
        ctx.Fail(path, "references to scene objects can only appear in scenes and templates");
        return false;
    }
    return true;
}

// As nullptr stands for both null and failure, ReadValue checks ctx.Failed() first. The asset's
// concrete type is not checked here but by ReadValue's dynamic cast.
std::shared_ptr<DataAsset> ReadAsset(const Json& j, std::string& assetPath, const std::string& path, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    const Json* v = Tagged(j, "asset");
    if (!v || !v->is_string()) {
        ctx.Fail(path, "expected an asset {\"asset\": \"path\"} or null");
        return nullptr;
    }
    assetPath = v->get<std::string>();
    if (std::string why = AssetDatabase::CheckPath(assetPath); !why.empty()) {
        ctx.Fail(path, fmt::format("'{}': {}", assetPath, why));
        return nullptr;
    }
    std::string error;
    std::shared_ptr<DataAsset> asset = Assets::LoadUntyped(assetPath, error);
    if (!asset) ctx.Fail(path, error);
    return asset;
}

// Null resets out, while every failure leaves it as it was.
void ReadTemplate(const Json& j, TemplateRef& out, const std::string& path, LoadContext& ctx) {
    if (j.is_null()) {
        out = TemplateRef();
        return;
    }
    const Json* v = Tagged(j, "template");
    if (!v || !v->is_string()) return ctx.Fail(path, "expected a template {\"template\": \"path\"} or null");
    std::string templatePath = v->get<std::string>();
    if (std::string why = AssetDatabase::CheckPath(templatePath); !why.empty())
        return ctx.Fail(path, fmt::format("'{}': {}", templatePath, why));
    std::string error;
    auto data = Assets::LoadTemplate(templatePath, error);
    if (!data) return ctx.Fail(path, error);
    out = TemplateRef(std::move(templatePath), std::move(data));
}

}  // namespace field_detail

}  // namespace engine
