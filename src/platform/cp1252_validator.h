#pragma once

#include <QValidator>

namespace quadrel {

// Accepts only text the Windows-1252 code page can hold, as the puzzle file
// stores it; anything else is refused as it is typed or pasted.
class Cp1252Validator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace quadrel
