// quadrel --info over any loaded record: the JSON it prints parses back to
// the same object, indented or compact.
#include "fuzz_input.h"
#include "info_report.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>


using namespace quadrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::LoadedInput in = fuzz::loadedInput(data, size);
    const QJsonObject info = puzzleInfo(in.record);
    for (const auto format : {QJsonDocument::Indented, QJsonDocument::Compact}) {
        const QByteArray json = QJsonDocument(info).toJson(format);
        QJsonParseError error;
        const QJsonDocument back = QJsonDocument::fromJson(json, &error);
        FUZZ_CHECK(error.error == QJsonParseError::NoError);
        FUZZ_CHECK(back.object() == info);
    }
    return 0;
}
