#pragma once

#include "dialog_seam.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace quadrel::test {

// Answers for the user: each question takes the next queued answer (or its
// default), each file dialog the next queued path (or cancels).
class FakeDialogs : public DialogSeam {
public:
    QList<MessageRequest> messages;
    QList<FileRequest> fileRequests;
    QList<MessageButton> answers;
    QStringList files;
    QList<FontRequest> fontRequests;
    QList<std::optional<FontSelection>> fonts;

    MessageButton showMessage(const MessageRequest& r) override {
        messages.append(r);
        return answers.isEmpty() ? r.defaultButton : answers.takeFirst();
    }
    QString openFileName(const FileRequest& r) override {
        fileRequests.append(r);
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    QString saveFileName(const FileRequest& r) override { return openFileName(r); }
    std::optional<FontSelection> chooseFont(const FontRequest& r) override {
        fontRequests.append(r);
        return fonts.isEmpty() ? std::nullopt : fonts.takeFirst();
    }

    QStringList texts() const {
        QStringList out;
        for (const MessageRequest& m : messages)
            out.append(m.text);
        return out;
    }
};

} // namespace quadrel::test
