#pragma once

namespace engine {

// What a record asks of a field beyond its type, given as the visitor's third argument:
//
//   v("experienceRequired", experienceRequired, FieldRule::Required);
//   v("price", price, FieldRule::Required | FieldRule::NonNegative);
//
// Reading enforces the rules (a missing required field, a negative number where none may be,
// is a load error naming the file and the field's JSON path); every other visitor ignores them.
// A field without rules may be left out of the file and keeps its C++ default.
enum class FieldRule : unsigned {
    None = 0,
    Required = 1u << 0,     // the file must give the field: no default stands in for it
    NonNegative = 1u << 1,  // a number (or each number of a list) is 0 or more: prices, counts
};

constexpr FieldRule operator|(FieldRule a, FieldRule b) {
    return static_cast<FieldRule>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool HasRule(FieldRule rules, FieldRule rule) {
    return (static_cast<unsigned>(rules) & static_cast<unsigned>(rule)) != 0;
}

}  // namespace engine
