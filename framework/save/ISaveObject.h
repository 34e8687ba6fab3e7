#pragma once

#include <string>

namespace Brightwell {

// A save record: one subsystem's stored state, registered under a unique name. Its owner keeps
// the record and changes it in place; Flush copies whatever live state the owner does not keep
// in the record at all times, just before every write.
//
// A record type reaches the file only once it is registered with SaveRecordRegistry, and it
// describes its stored members with `template <class V> void Fields(V& v)`.
class ISaveObject {
public:
    virtual ~ISaveObject() = default;
    virtual void Flush() = 0;
    // The text form used by SaveController::Info: the registered type name and its fields.
    virtual std::string ToString() const;
};

}  // namespace Brightwell
