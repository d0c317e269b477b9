#pragma once

#include <QString>

namespace quadrel {

inline constexpr int kFolderAppData = 26;   // per-user application data
inline constexpr int kFolderDocuments = 5;  // the user's documents

// Path of a per-user folder by its shell folder number, without a trailing
// separator; empty for a number we do not know or a folder that cannot be found.
QString GetSpecialFolder(int folder);

} // namespace quadrel
