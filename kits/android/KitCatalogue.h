#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kits {

// The methods of the Chinese-market kit's Java side that the stand-in answers, with their
// parameter and return types. Java finds a method by name and parameter types, so a call
// with other types is a missing method, exactly as on the phone.
//
// Signatures use one letter per parameter: s String, i int, l long, d double, f float,
// z boolean, m HashMap; results v void, z boolean, i int, s String.
struct KitMethod {
    enum class Where {
        Kit,       // static on the kit's bridge class, and on the activity when that class is missing
        Activity,  // only on the activity (host flags)
    };
    std::string name;
    Where where = Where::Kit;
    char result = 'v';
    std::vector<std::string> signatures;

    bool Accepts(std::string_view signature, char resultLetter) const;
};

class KitCatalogue {
public:
    static const std::vector<KitMethod>& Methods();
    static const KitMethod* Find(std::string_view name);
};

}  // namespace kits
