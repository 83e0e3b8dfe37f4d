// The configuration reader on any text: a value of at most 254 characters, never a crash.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "shell/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const char* key : {"BASEDIR", "DBDIR", "PICDIR"}) {
        const QString v = plx::IniValueFromText(text, QStringLiteral("DIRS"),
                                                QString::fromLatin1(key), QStringLiteral("x"));
        if (v.size() > 254 || v != v.trimmed()) std::abort();
    }
    (void)plx::IniValueFromText(text, QStringLiteral("FILES"), QStringLiteral("PXDB"));
    return 0;
}
