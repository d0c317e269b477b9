#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace quadrel {

// The one root of the failures that cross layers: a sentence for the user,
// and where it helps, a detail (the file, the reason from the system).
// Every layer's own errors derive from it; what() is the message in UTF-8.
class QuadrelError : public std::runtime_error {
public:
    explicit QuadrelError(const QString& message, QString detail = {})
        : std::runtime_error(message.toStdString())
        , message_(message)
        , detail_(std::move(detail)) {}

    const QString& message() const { return message_; }
    const QString& detail() const { return detail_; }
    // The message with its detail, as one text.
    QString fullText(const QString& separator = QStringLiteral(": ")) const {
        return detail_.isEmpty() ? message_ : message_ + separator + detail_;
    }

private:
    QString message_;
    QString detail_;
};

// The words of any failure: a QuadrelError's message and detail, another
// exception's what().
QString errorText(const std::exception& error, const QString& separator = QStringLiteral("\n\n"));

// Tells the user of a failure the way every command does: a message box
// titled "Quadrel 7" with the error icon.
void reportError(const std::exception& error);

// Runs what a user's action asked for. A failure is reported with
// reportError instead of escaping into the event loop; false then.
bool runCommand(const std::function<void()>& work);

} // namespace quadrel
