#pragma once
/// Reads and writes single values of a profile ("INI") file: set the file, the section and the
/// key, call a method, read or have set FileValue. Sections and keys are matched without
/// regard to letter case; values are cut to 254 characters as the profile reader does.

#include <QString>

#include "errmess.h"

namespace plxupd {

class CINICon {
  public:
    explicit CINICon(Reporter& report) : report_(report) {}

    QString IniPathAndFileName;
    QString SectionHeading;
    QString LookupKey;
    QString FileValue;

    void ReadIniFile();
    void WriteIniFile();
    void WriteIniFileNewEntry();
    /// The part of `text` before its first NUL character.
    QString sStringFromBuffer(const QString& text);

  private:
    void write(const char* routine);
    Reporter& report_;
};

/// The profile reader: copies at most size - 1 characters of the value and a NUL into
/// `buffer` (which keeps its length) and returns the number of characters copied; a missing
/// file, section or key copies nothing. Throws UpdError when the file exists but cannot be
/// read.
int ReadProfileString(const QString& section, const QString& key, QString& buffer, int size,
                      const QString& file);

/// The profile writer: sets the value of the key, creating the file, the section or the key
/// when missing and keeping every other line; the file is replaced in one step. Throws
/// UpdError when it cannot be written.
void WriteProfileString(const QString& section, const QString& key, const QString& value,
                        const QString& file);

}  // namespace plxupd
