// Renders one of the installation's pictures from its SVG source.
//
//   renderpictures SOURCE.svg OUTPUT.(jpg|png|bmp|gif) WIDTH HEIGHT
//   renderpictures --verify-gif FILE.gif
//   renderpictures --self-test DIR
//
// The drawing is scaled into WIDTH x HEIGHT pixels (aspect ratio kept, centred) on white; PNG
// files (the desktop's icons) on a transparent ground. JPEG files are written at quality 92.
// Qt has no GIF writer, so GIF files come from the small encoder below, and every GIF written is
// read back through Qt's own reader and compared pixel by pixel, so that a broken file stops the
// build instead of reaching an installation.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

void Fail(const QString& text) {
    std::fprintf(stderr, "renderpictures: %s\n", qPrintable(text));
}

std::optional<QImage> Render(const QString& svgPath, QSize size, bool transparent) {
    QSvgRenderer renderer;
    if (!renderer.load(svgPath) || !renderer.isValid()) {
        Fail(QStringLiteral("cannot read %1").arg(svgPath));
        return std::nullopt;
    }
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(transparent ? Qt::transparent : Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return transparent ? image.convertToFormat(QImage::Format_ARGB32)
                       : image.convertToFormat(QImage::Format_RGB32);
}

// ---------------------------------------------------------------- GIF

/// At most 256 colours: exact when the image has no more, otherwise the most frequent colours
/// of a 5-bit-per-channel grid (averaged), every pixel mapped to its nearest palette colour.
/// Drawings with a handful of colours and anti-aliased edges keep their colours exactly.
QImage ToIndexed(const QImage& rgb) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) ++counts[line[x] | 0xff000000u];
    }
    QVector<QRgb> palette;
    if (counts.size() <= 256) {
        palette.reserve(counts.size());
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) palette << it.key();
        std::sort(palette.begin(), palette.end());
    } else {
        struct Bucket {
            qint64 r = 0, g = 0, b = 0, n = 0;
        };
        QHash<int, Bucket> buckets;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const QRgb c = it.key();
            const int key = ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
            Bucket& bk = buckets[key];
            bk.r += qint64(qRed(c)) * it.value();
            bk.g += qint64(qGreen(c)) * it.value();
            bk.b += qint64(qBlue(c)) * it.value();
            bk.n += it.value();
        }
        QVector<Bucket> sorted(buckets.cbegin(), buckets.cend());
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Bucket& a, const Bucket& b) { return a.n > b.n; });
        for (int i = 0; i < sorted.size() && i < 256; ++i) {
            const Bucket& bk = sorted[i];
            palette << qRgb(int(bk.r / bk.n), int(bk.g / bk.n), int(bk.b / bk.n));
        }
    }
    QHash<QRgb, int> nearest;
    auto indexOf = [&](QRgb c) {
        auto hit = nearest.constFind(c);
        if (hit != nearest.cend()) return *hit;
        int best = 0;
        qint64 bestDist = -1;
        for (int i = 0; i < palette.size(); ++i) {
            const qint64 dr = qRed(c) - qRed(palette[i]);
            const qint64 dg = qGreen(c) - qGreen(palette[i]);
            const qint64 db = qBlue(c) - qBlue(palette[i]);
            const qint64 d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (bestDist < 0 || d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        nearest.insert(c, best);
        return best;
    };
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) out[x] = uchar(indexOf(in[x] | 0xff000000u));
    }
    return indexed;
}

class BitWriter {
  public:
    void put(unsigned code, int width) {
        acc_ |= quint32(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes_.append(char(acc_ & 0xff));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    QByteArray finish() {
        if (bits_ > 0) bytes_.append(char(acc_ & 0xff));
        acc_ = 0;
        bits_ = 0;
        return bytes_;
    }

  private:
    QByteArray bytes_;
    quint32 acc_ = 0;
    int bits_ = 0;
};

void PutWord(QByteArray& out, int v) {
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

/// GIF89a with one 256-entry global colour table and one image. The LZW stream holds only
/// literal codes at a fixed 9 bits: a clear code every 254 codes keeps the decoder's table
/// below 512 entries, so its code width never grows. Larger than a compressing encoder, but
/// valid for every decoder and trivially correct.
QByteArray EncodeGif(const QImage& indexed) {
    QByteArray out("GIF89a");
    PutWord(out, indexed.width());
    PutWord(out, indexed.height());
    out.append(char(0xf7));  // global table, 8-bit colour resolution, 256 entries
    out.append(char(0));     // background index
    out.append(char(0));     // square pixels
    const QVector<QRgb> table = indexed.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append(char(0x2c));  // image descriptor
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, indexed.width());
    PutWord(out, indexed.height());
    out.append(char(0));  // no local table, not interlaced

    constexpr int kMinCodeSize = 8;
    constexpr unsigned kClear = 1u << kMinCodeSize;
    constexpr unsigned kEnd = kClear + 1;
    constexpr int kWidth = kMinCodeSize + 1;
    constexpr int kCodesPerClear = 254;
    BitWriter bits;
    int sinceClear = kCodesPerClear;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            if (sinceClear == kCodesPerClear) {
                bits.put(kClear, kWidth);
                sinceClear = 0;
            }
            bits.put(line[x], kWidth);
            ++sinceClear;
        }
    }
    bits.put(kEnd, kWidth);
    const QByteArray data = bits.finish();

    out.append(char(kMinCodeSize));
    for (int at = 0; at < data.size(); at += 255) {
        const int n = std::min<int>(255, int(data.size()) - at);
        out.append(char(n));
        out.append(data.constData() + at, n);
    }
    out.append(char(0));     // end of image data
    out.append(char(0x3b));  // trailer
    return out;
}

/// Reads FILE through Qt's GIF plugin; with `expected`, also compares every pixel.
bool VerifyGif(const QString& path, const QImage* expected) {
    QImageReader reader(path, "gif");
    const QImage back = reader.read();
    if (back.isNull()) {
        Fail(QStringLiteral("Qt cannot read %1 back: %2").arg(path, reader.errorString()));
        return false;
    }
    if (!expected) return true;
    const QImage a = back.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected->convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size()) {
        Fail(QStringLiteral("%1 reads back with another size").arg(path));
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if ((la[x] | 0xff000000u) != (lb[x] | 0xff000000u)) {
                Fail(QStringLiteral("%1 reads back with another pixel at %2,%3")
                         .arg(path)
                         .arg(x)
                         .arg(y));
                return false;
            }
        }
    }
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool Save(const QImage& image, const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("gif")) {
        const QImage indexed = ToIndexed(image);
        return WriteFileAtomically(path, EncodeGif(indexed)) && VerifyGif(path, &indexed);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    QImageWriter writer(&file,
                        suffix == QLatin1String("jpg") ? QByteArray("jpeg") : suffix.toLatin1());
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) writer.setQuality(92);
    if (!writer.write(image) || !file.commit()) {
        Fail(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
        return false;
    }
    return true;
}

/// Encodes a picture with more than 256 colours, an odd size and many clear codes, and reads
/// it back: the quantiser and the LZW stream are both exercised beyond what the logo needs.
int SelfTest(const QString& dir) {
    QImage image(331, 67, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xff, (y * 13 + x) & 0xff, (x * y) & 0xff));
    const QString path = dir + QStringLiteral("/selftest.gif");
    const QImage indexed = ToIndexed(image);
    if (indexed.colorCount() != 256) {
        Fail(QStringLiteral("the palette holds %1 colours, not 256").arg(indexed.colorCount()));
        return 1;
    }
    if (!WriteFileAtomically(path, EncodeGif(indexed)) || !VerifyGif(path, &indexed)) return 1;

    const QRgb three[] = {qRgb(255, 255, 255), qRgb(140, 30, 30), qRgb(200, 150, 60)};
    QImage few(300, 5, QImage::Format_RGB32);  // 1500 pixels, 3 colours: an exact palette
    for (int x = 0; x < few.width(); ++x)
        for (int y = 0; y < few.height(); ++y) few.setPixel(x, y, three[x % 3]);
    const QImage fewIndexed = ToIndexed(few);
    if (fewIndexed.colorCount() != 3 || fewIndexed.convertToFormat(QImage::Format_RGB32) != few) {
        Fail(QStringLiteral("a three-colour picture lost colours"));
        return 1;
    }
    if (!WriteFileAtomically(path, EncodeGif(fewIndexed)) || !VerifyGif(path, &fewIndexed))
        return 1;
    std::puts("GIF encoder self-test passed");
    return 0;
}

int Usage() {
    std::fputs(
        "usage: renderpictures SOURCE.svg OUTPUT.(jpg|png|bmp|gif) WIDTH HEIGHT\n"
        "       renderpictures --verify-gif FILE.gif\n"
        "       renderpictures --self-test DIR\n",
        stderr);
    return 2;
}

/// Keeps the build log to what matters: SVG parse warnings, not the offscreen platform's
/// complaint about a missing runtime folder.
void Messages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (text.startsWith(QLatin1String("QStandardPaths:"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(Messages);
    // Fonts need a GUI application; a build machine has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();

    if (args.size() == 3 && args[1] == QLatin1String("--verify-gif"))
        return VerifyGif(args[2], nullptr) ? 0 : 1;
    if (args.size() == 3 && args[1] == QLatin1String("--self-test")) return SelfTest(args[2]);
    if (args.size() != 5) return Usage();

    bool okW = false, okH = false;
    const int w = args[3].toInt(&okW);
    const int h = args[4].toInt(&okH);
    if (!okW || !okH || w <= 0 || h <= 0 || w > 8000 || h > 8000) {
        Fail(QStringLiteral("the size must be two whole numbers from 1 to 8000"));
        return 2;
    }
    // PNG files are the desktop's icons: drawn on nothing.
    const bool png =
        QFileInfo(args[2]).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
    const auto image = Render(args[1], QSize(w, h), png);
    if (!image) return 1;
    return Save(*image, args[2]) ? 0 : 1;
}
