// The design-file reader on any bytes: read or refused with a message, never a crash; and a
// design it reads writes out and reads back to the same file.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "files/designfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    plx::DesignState s;
    plx::DesignFileExtras x;
    const plx::ReadOutcome r = plx::ReadDesignBytes(bytes, s, x, {});
    if (!r.ok) {
        if (r.error.isEmpty()) std::abort();  // a refusal always says why
        return 0;
    }
    x.UseSHW = true;
    const QByteArray written = plx::DesignFileText(s, x);
    plx::DesignState again;
    plx::DesignFileExtras y;
    const plx::ReadOutcome back = plx::ReadDesignBytes(written, again, y, {});
    if (!back.ok) std::abort();  // what the writer writes, the reader reads
    y.UseSHW = true;
    if (plx::DesignFileText(again, y) != written) std::abort();
    return 0;
}
