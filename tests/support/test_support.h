#pragma once

#include "puzzle_record.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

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
