#include "cp1252_validator.h"

#include "cp1252.h"

namespace quadrel {

// Never answers Intermediate: a single unencodable character makes the whole input Invalid.
QValidator::State Cp1252Validator::validate(QString& input, int&) const {
    return encodeCp1252(input) ? Acceptable : Invalid;
}

} // namespace quadrel
