#pragma once

#include "puzzle_record.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace quadrel::test {

// A record from rows of text, row 1 first: '#' black, '.' empty, '?' query,
// any other character that letter. The size is the number of rows.
PuzzleRecord makeRecord(const QStringList& rows);

// An n x n record of empty white squares.
PuzzleRecord openGrid(int n);

// The whole content of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes a file, creating its folder; a test fails when it cannot.
void writeFileBytes(const QString& path, const QByteArray& bytes);

// Makes a named pipe at path. While the object lives, a reader that blocks in
// open() on it is let go after `releaseMs` (a writer opens and closes it), so
// that a fault shows as a slow, failing test rather than a hung one.
class Fifo {
public:
    explicit Fifo(const QString& path, int releaseMs = 3000);
    ~Fifo();
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;
    bool made() const { return made_; }

private:
    QByteArray path_;
    bool made_ = false;
    std::atomic<bool> done_{false};
    std::thread releaser_;
};

// A named child of a window: tests reach the controls a window keeps to
// itself by the object names the windows give them.
template <class T> T* child(const QObject* parent, const char* name) {
    T* found = parent ? parent->findChild<T*>(QLatin1String(name)) : nullptr;
    EXPECT_NE(found, nullptr) << "no child named " << name;
    return found;
}

// True when the tests run as the superuser, whom permission bits do not stop.
bool runningAsRoot();

// The folder of the small .xwd files the tests share.
QString fixturePath(const QString& name);

// Removes the settings file and any test doubles, so each test starts from a
// machine with nothing stored.
class QuadrelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace quadrel::test
