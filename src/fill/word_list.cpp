/*
 * Keeps word lists as per-length tables of alphabet indexes and scores, built lazily into bit sets
 * for pattern matching. The constructor fixes the alphabet, add and the text and file readers fill
 * pending lists and mark their lengths stale, and ofLength rebuilds a stale length's bit sets on
 * first use after a change. Each length's bits hold, for every place and letter, a bit set of the
 * words with that letter there, and matching intersects these for the pattern's fixed letters.
 */
#include "word_list.h"

#include "cp1252.h"
#include "file_access.h"

#include <QFileInfo>

#include <bit>

namespace quadrel {

namespace {

constexpr int kLongest = kMaxGridSize;
// A word list of several hundred thousand words is a few MB.
constexpr qint64 kLargestList = 64 * 1024 * 1024;

} // namespace

// The alphabet is every code from 'A' up that the key set holds, except black squares, space and
// '+'; indexOf_ maps a code to its alphabet index, -1 for codes outside it.
WordIndex::WordIndex(const KeySet& letters) {
    indexOf_.fill(-1);
    for (int code = 'A'; code < 256; ++code) {
        if (letters.test(size_t(code)) && code != BlackSquare && code != ' ' && code != '+') {
            indexOf_[size_t(code)] = int(alphabet_.size());
            alphabet_.push_back(std::uint8_t(code));
        }
    }
    pending_.resize(kLongest + 1);
    built_.resize(kLongest + 1);
    fresh_.assign(kLongest + 1, false);
}

bool WordIndex::add(QStringView word, int score) {
    const QString upper = word.toString().toUpper();
    const int length = int(upper.size());
    // Words of one letter or longer than the largest grid side are refused.
    if (length < 2 || length > kLongest)
        return false;
    QByteArray letters(length, '\0');
    for (int i = 0; i < length; ++i) {
        const int code = unicodeToCp1252(upper[i].unicode());
        // Each character is converted to its single-byte code first, so a character with no code
        // or outside the alphabet drops the whole word.
        if (code < 0 || indexOf_[size_t(code)] < 0)
            return false; // a character this language does not have: left out whole
        letters[i] = char(indexOf_[size_t(code)]);
    }
    Pending& p = pending_[size_t(length)];
    // Duplicates after uppercasing are refused, so the first score given for a word stands.
    if (p.seen.contains(letters))
        return false;
    p.seen.insert(letters);
    p.letters.insert(p.letters.end(), letters.begin(), letters.end());
    p.scores.push_back(std::uint8_t(std::clamp(score, 0, 100)));
    // Marks this length stale so the next ofLength rebuilds its bit sets.
    fresh_[size_t(length)] = false;
    ++size_;
    return true;
}

// Reads one word per line with an optional ";score"; blank lines and lines starting with '#' are
// skipped. Example: "apple;70" adds APPLE with 70, and "apple;x" would use 50. Returns the number
// of words added.
qsizetype WordIndex::addText(QByteArrayView text) {
    qsizetype added = 0;
    const QString all = QString::fromUtf8(text);
    for (QStringView line : QStringTokenizer(all, u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        int score = 50;
        if (const qsizetype semi = line.indexOf(u';'); semi >= 0) {
            bool ok = false;
            score = line.mid(semi + 1).trimmed().toInt(&ok);
            if (!ok)
                score = 50;
            line = line.left(semi).trimmed();
        }
        // Possessives are not entries.
        if (line.endsWith(QLatin1String("'s")))
            continue;
        added += add(line, score);
    }
    return added;
}

// Returns -1 and the read's reason when the file cannot be read or is larger than the limit,
// otherwise the number of words added.
qsizetype WordIndex::addFile(const QString& path, QString* why) {
    const FileRead read = readRegularFile(path, kLargestList);
    if (!read.ok()) {
        if (why)
            *why = read.reason;
        return -1;
    }
    return addText(read.bytes);
}

QString WordIndex::defaultListFor(int gridLanguage) {
    static const char* const kLists[] = {"american-english", "french",  "spanish", "italian", "ngerman",
                                         "swedish",          "bokmaal", "danish",  "american-english"};
    // Unknown languages fall back to the first list; when the file for a language is absent the
    // generic word list is used, and an empty string when neither exists.
    const int i = gridLanguage >= 0 && gridLanguage <= 8 ? gridLanguage : 0;
    const QString path = QStringLiteral("/usr/share/dict/") + QLatin1String(kLists[i]);
    if (QFileInfo::exists(path))
        return path;
    return QFileInfo::exists(QStringLiteral("/usr/share/dict/words")) ? QStringLiteral("/usr/share/dict/words")
                                                                      : QString();
}

void WordIndex::build(int length) const {
    Length& l = built_[size_t(length)];
    const Pending& p = pending_[size_t(length)];
    l.length = length;
    l.count = int(p.scores.size());
    // Example: 130 words take 3 blocks of 64 bits.
    l.blocks = (l.count + 63) / 64;
    l.letters = p.letters;
    l.scores = p.scores;
    const int alphabet = alphabetSize();
    l.bits.assign(size_t(length * alphabet * l.blocks), 0);
    for (int w = 0; w < l.count; ++w) {
        for (int place = 0; place < length; ++place) {
            const int letter = l.letters[size_t(w * length + place)];
            // Layout: the set for a place and letter starts at (place * alphabet + letter) *
            // blocks. Example: 26 letters, 3 blocks, place 2, letter 4 and word 70 set bit 6 of
            // element 169.
            l.bits[size_t((place * alphabet + letter) * l.blocks + w / 64)] |= std::uint64_t(1) << (w % 64);
        }
    }
    fresh_[size_t(length)] = true;
}

const WordIndex::Length& WordIndex::ofLength(int length) const {
    // Out-of-range lengths get an empty table with no words, so callers need no length check.
    static const Length none;
    if (length < 2 || length > kLongest)
        return none;
    if (!fresh_[size_t(length)])
        build(length);
    return built_[size_t(length)];
}

QByteArray WordIndex::word(int length, int index) const {
    const Length& l = ofLength(length);
    QByteArray out(length, '\0');
    for (int i = 0; i < length; ++i)
        out[i] = char(alphabet_[l.letters[size_t(index * length + i)]]);
    return out;
}

// Starts from all words of the pattern's length and intersects the set of each fixed letter; zero,
// '?', '.' and space are wildcards. A letter outside the alphabet matches nothing.
std::vector<int> WordIndex::matching(QByteArrayView pattern) const {
    const int length = int(pattern.size());
    const Length& l = ofLength(length);
    std::vector<std::uint64_t> set(size_t(l.blocks), ~std::uint64_t(0));
    // Clears the bits past the last word. Example: 70 words leave 2 blocks, the last masked to its
    // low 6 bits.
    if (l.count % 64 != 0 && l.blocks > 0)
        set.back() = (std::uint64_t(1) << (l.count % 64)) - 1;
    for (int place = 0; place < length; ++place) {
        const auto code = std::uint8_t(pattern[place]);
        if (code == 0 || code == '?' || code == '.' || code == ' ')
            continue;
        const int letter = indexOf_[code];
        if (letter < 0)
            return {};
        const std::uint64_t* bits = l.set(place, letter, alphabetSize());
        for (int b = 0; b < l.blocks; ++b)
            set[size_t(b)] &= bits[b];
    }
    std::vector<int> out;
    for (int b = 0; b < l.blocks; ++b) {
        for (std::uint64_t m = set[size_t(b)]; m; m &= m - 1)
            out.push_back(b * 64 + std::countr_zero(m));
    }
    return out;
}

} // namespace quadrel
