#pragma once
/// Design files (".kpw"): one "key=value" line per value in a fixed order, CR LF line ends,
/// Windows-1252 text. The writer emits the keys; the reader takes the lines by position and
/// never looks at the keys.

#include <QByteArray>
#include <QString>
#include <functional>

#include "design/designstate.h"
#include "design/messages.h"
#include "files/outputfile.h"

namespace plx {

/// Texts of the main window that a design file carries besides the design state.
struct DesignFileExtras {
    QString NailType;  // text of cboNailSize (line "NailType")
    QString SHWManuf;  // text of cboSuppHW (line "SHWManuf")
    /// chkSHW: the hardware block is written only when ticked. Reading sets it to whether the
    /// file holds the block.
    bool UseSHW = false;
};

/// The whole file: 31, 35, 38 or 42 lines, each ended by CR LF, in Windows-1252.
/// Characters that Windows-1252 cannot hold are written as "?".
QByteArray DesignFileText(const DesignState& s, const DesignFileExtras& x);

/// Writes the design atomically: either the complete new file is in place or the old file is
/// left untouched. A target OutputFileRefusal refuses (a device, a folder, one of `kept`) is not
/// touched. On failure returns false and, when `error` is given, a text naming the path and the
/// reason.
bool WriteDesignFile(const QString& path, const DesignState& s, const DesignFileExtras& x,
                     QString* error = nullptr, const QList<KeptFile>& kept = {});

/// The part of `line` after its first "="; a line without "=" is returned whole.
QString GetLineValue(const QString& line);

struct ReadOutcome {
    bool ok = false;
    QString error;  // description of the failure when !ok
};

/// Reads a design file into `s` and `x`. After line 1 (the member type) is stored,
/// `afterMemberType` runs once before any further line is stored, so the caller can switch
/// the member type first. A value no input box would take (a negative length or load, a
/// duration factor of zero or below, an unbraced length beyond a column's height) fails the
/// read naming its line. On a failure reading stops; the values stored so far stay.
/// A DbError thrown by `afterMemberType` passes to the caller. `Span` is left to the caller.
ReadOutcome ReadDesignFile(const QString& path, DesignState& s, DesignFileExtras& x,
                           const std::function<void(DesignState&)>& afterMemberType);

/// ReadDesignFile on a file's bytes, already loaded.
ReadOutcome ReadDesignBytes(const QByteArray& bytes, DesignState& s, DesignFileExtras& x,
                            const std::function<void(DesignState&)>& afterMemberType);

/// Opens a design file the way the "Open" command does: a missing file and a failed read are
/// reported through `msg`; returns true when the whole file was read. A DbError thrown by
/// `afterMemberType` passes to the caller.
bool OpenDesignFile(const QString& path, DesignState& s, DesignFileExtras& x, Messages& msg,
                    const std::function<void(DesignState&)>& afterMemberType);

/// Windows-1252 conversions used by the design files (exposed for tests).
QByteArray EncodeWindows1252(const QString& text);
QString DecodeWindows1252(const QByteArray& bytes);

}  // namespace plx
