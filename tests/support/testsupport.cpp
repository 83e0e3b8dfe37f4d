#include "support/testsupport.h"

#include <QFile>
#include <stdexcept>

namespace plxtest {

QString CataloguePath() { return QStringLiteral(PLX_TEST_CATALOGUE); }

CatalogueCopy::CatalogueCopy() {
    path = dir.filePath(QStringLiteral("KP-Wall.dat"));
    if (!QFile::copy(CataloguePath(), path))
        throw std::runtime_error("cannot copy the sample catalogue");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

std::unique_ptr<plx::Database> CatalogueCopy::open() const {
    return plx::Database::open(path, kPassword);
}

QString WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write test file");
    f.write(bytes);
    return path;
}

}  // namespace plxtest
