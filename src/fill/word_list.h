#pragma once

#include "grid_editing.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace quadrel {

// Words for filling, indexed by length and by letter at each place, so that
// "words of length L with these letters at these places" is a few ANDs of
// bit sets. Words are Windows-1252 capitals of one grid language's letter set;
// words with any other character are left out, not mangled.
class WordIndex {
public:
    explicit WordIndex(const KeySet& letters = allowedKeysFor(0));

    // One word a line, or "WORD;SCORE" with a score 0..100 (default 50).
    // Lists added earlier take precedence: a word already present keeps its
    // score. Returns the number of words added; -1 when the file cannot be
    // read, with the reason in *why ("it is a folder, not a file").
    qsizetype addFile(const QString& path, QString* why = nullptr);
    qsizetype addText(QByteArrayView text);
    // False when the word has a character outside the letter set.
    bool add(QStringView word, int score = 50);

    // The default list of a grid language from the system's word lists.
    static QString defaultListFor(int gridLanguage);

    int alphabetSize() const { return int(alphabet_.size()); }
    // The letter of an alphabet index and the index of a letter (-1: none).
    std::uint8_t letterAt(int index) const { return alphabet_[size_t(index)]; }
    int indexOf(std::uint8_t letter) const { return indexOf_[letter]; }

    // Everything about the words of one length.
    struct Length {
        int length = 0;
        int count = 0;
        int blocks = 0;                      // 64-bit blocks of a set over the words
        std::vector<std::uint8_t> letters;   // count × length alphabet indices
        std::vector<std::uint8_t> scores;
        std::vector<std::uint64_t> bits;     // (place × alphabet + letter) × blocks
        const std::uint64_t* set(int place, int letter, int alphabet) const {
            return bits.data() + size_t((place * alphabet + letter) * blocks);
        }
    };
    // Built on first use after words were added.
    const Length& ofLength(int length) const;
    QByteArray word(int length, int index) const;
    qsizetype size() const { return size_; }

    // The indices of the words of a length matching a pattern: a byte 0 (or
    // '?' / '.') is any letter, anything else that letter.
    std::vector<int> matching(QByteArrayView pattern) const;

private:
    void build(int length) const;

    std::vector<std::uint8_t> alphabet_;
    std::array<int, 256> indexOf_{};
    // Words by length as they came, then indexed on demand.
    struct Pending {
        std::vector<std::uint8_t> letters;
        std::vector<std::uint8_t> scores;
        QSet<QByteArray> seen; // for precedence
    };
    mutable std::vector<Pending> pending_;
    mutable std::vector<Length> built_;
    mutable std::vector<bool> fresh_;
    qsizetype size_ = 0;
};

} // namespace quadrel
