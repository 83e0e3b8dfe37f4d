#pragma once
/// File and folder utility: set the paths and options, call a method, read the results. The
/// methods that trap their own failures report them with Exit_Program and return normally;
/// the others throw UpdError to their caller. Text files are single-byte (Latin-1) with CR LF
/// line ends; "\" and "/" both separate folders.

#include <QString>
#include <QStringList>

#include "errmess.h"

namespace plxupd {

class CDiskTie {
  public:
    explicit CDiskTie(Reporter& report) : report_(report) {}

    QString PathAndFileName;
    qint16 ObjectType = 0;  // attribute mask of directory searches (AttrBits)
    bool DeleteFile = false;
    qint16 NumberOfLines = 0;
    QString FileContents;
    QString PathName;
    QString FileName;
    QString FileExtension;
    QString DestinationPathAndFileName;
    QString GetDateAndTime;

    QString AddBackSlash();
    QString TrimBackSlash();
    QString GetApplicationPath();
    bool CheckForExisting();
    void MakeFileWritableAndDelete();
    void ReadAFile();
    void ReadAFileArrayedData();
    void GetArrayedFileContents(QStringList& lines);
    void PassArrayedData(const QStringList& lines);  // throws
    void WriteAFile();
    bool CopyAFile();
    void TimeStamp();                                     // throws
    QString GetTheFileSize(const QString& fullFileName);  // throws
    void GetAllFilesInAFolder(const QString& folder, QStringList& names, qint16& count);
    void GetAllFoldersInAFolder(const QString& folder, QStringList& names, qint16& count);
    void TrimFileNameFromPath();
    bool DoTheseFilesExist(const QString& source, const QString& target, QString& errorText);
    bool IsFileOld(const QString& source, const QString& target);  // throws
    void DeleteFolderAndFiles(const QString& folder);

  private:
    void collect(const QString& folder, qint16 mask, QStringList& names, qint16& count);
    Reporter& report_;
    QStringList lines_;
};

}  // namespace plxupd
