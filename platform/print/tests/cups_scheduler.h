// A CUPS scheduler of a test's own, beside the system's: its configuration,
// spool, logs and socket in a temporary folder, the system's filters, and a
// backend that keeps what each job's filters made (for a cups-pdf queue the
// PostScript that the cups-pdf backend turns into its PDF file) as
// out/job-<id>.ps, with the job's title and options beside it. While it
// runs, this program's printers are its queues (setCupsServer); it is ended
// with the object, and with the test process should that die first. One
// that cannot start says why in failure(): a test then fails on it.
//
// And what the tests compare: the pages of a file at 150 dpi, and where the
// ink of one page lies against another's.
#pragma once

#include "platform/print/device.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <vector>

#include <sys/prctl.h>

namespace cupstest {

inline const QString kCupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
constexpr int kDpi = 150;

class CupsScheduler {
public:
    // ZIDIDE_KEEP_CUPS set: the folder stays, for a look at its logs and jobs.
    CupsScheduler() : dir_(QDir::tempPath() + QStringLiteral("/zdcups-XXXXXX")) {
        dir_.setAutoRemove(qEnvironmentVariableIsEmpty("ZIDIDE_KEEP_CUPS"));
        start();
    }
    ~CupsScheduler() {
        if (pointed_) {
            if (previous_.isNull()) qunsetenv("CUPS_SERVER");
            else qputenv("CUPS_SERVER", previous_);
            plat::print::setCupsServer(QString());
        }
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(10000)) {
                cupsd_.kill();
                cupsd_.waitForFinished(5000);
            }
        }
    }
    CupsScheduler(const CupsScheduler&) = delete;
    CupsScheduler& operator=(const CupsScheduler&) = delete;

    // Empty once it answers; else why it does not.
    QString failure() const { return failure_; }
    QString folder() const { return dir_.path(); }
    QString socket() const { return dir_.filePath(QStringLiteral("sock")); }

    // A client program run against this scheduler; false (its words in
    // failure()) when it fails.
    bool run(const QString& program, const QStringList& args, QString* out = nullptr) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, args);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            failure_ = program + ' ' + args.join(' ') + QStringLiteral(": ") +
                       QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
            return false;
        }
        if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput());
        return true;
    }

    // A queue of the PPD printing into out/, accepting and started.
    bool addQueue(const QString& name, const QString& ppd = kCupsPdfPpd) {
        return run(QStringLiteral("/usr/sbin/lpadmin"),
                   {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                    QStringLiteral("keep:") + dir_.filePath(QStringLiteral("out")), QStringLiteral("-P"), ppd});
    }

    // The cups-pdf PPD with hardware margins of that many points on every
    // side: papers of a size of its own (HWMargins) and every paper it
    // names (its imageable area drawn in).
    QString ppdWithMargins(double points) {
        QFile in(kCupsPdfPpd);
        if (!in.open(QIODevice::ReadOnly)) return QString();
        QString ppd = QString::fromLatin1(in.readAll());
        const QString m = QString::number(points);
        ppd.replace(QStringLiteral("*HWMargins: 0 0 0 0"), QStringLiteral("*HWMargins: %1 %1 %1 %1").arg(m));
        static const QRegularExpression area(
            QStringLiteral("\\*ImageableArea ([^:]+): \"([\\d.]+) ([\\d.]+) ([\\d.]+) ([\\d.]+)\""));
        QString out;
        qsizetype at = 0;
        for (auto it = area.globalMatch(ppd); it.hasNext();) {
            const QRegularExpressionMatch x = it.next();
            out += ppd.mid(at, x.capturedStart() - at);
            out += QStringLiteral("*ImageableArea %1: \"%2 %3 %4 %5\"")
                       .arg(x.captured(1))
                       .arg(x.captured(2).toDouble() + points)
                       .arg(x.captured(3).toDouble() + points)
                       .arg(x.captured(4).toDouble() - points)
                       .arg(x.captured(5).toDouble() - points);
            at = x.capturedEnd();
        }
        out += ppd.mid(at);
        const QString path = dir_.filePath(QStringLiteral("margins-%1.ppd").arg(m));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(out.toLatin1()) < 0) return QString();
        return path;
    }

    // The outputs of the jobs in the order they were made, once there are
    // count of them (empty after 30 seconds without, failure() saying so).
    QStringList waitForJobs(int count) {
        QElapsedTimer t;
        t.start();
        QDir out(dir_.filePath(QStringLiteral("out")));
        for (;;) {
            QStringList jobs = out.entryList({QStringLiteral("job-*.ps")}, QDir::Files);
            std::sort(jobs.begin(), jobs.end(), [](const QString& a, const QString& b) { return idOf(a) < idOf(b); });
            if (jobs.size() >= count) {
                QStringList paths;
                for (const QString& j : jobs) paths << out.filePath(j);
                return paths;
            }
            if (t.elapsed() > 30000) {
                failure_ = QStringLiteral("%1 of %2 jobs came out; the scheduler's log:\n").arg(jobs.size()).arg(count) +
                           errorLog().right(4000);
                return {};
            }
            QThread::msleep(50);
        }
    }
    // What the backend was told of the job whose output that is.
    static QString title(const QString& job) { return text(job, QStringLiteral(".title")); }
    static QString options(const QString& job) { return text(job, QStringLiteral(".options")); }

    // The jobs a queue holds not yet printed.
    int waitingJobs(const QString& queue) {
        QString out;
        if (!run(QStringLiteral("/usr/bin/lpstat"), {QStringLiteral("-o"), queue}, &out)) return -1;
        return int(out.split('\n', Qt::SkipEmptyParts).size());
    }

    QString errorLog() const {
        QFile f(dir_.filePath(QStringLiteral("log/error_log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

private:
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), socket());
        return env;
    }

    static int idOf(const QString& name) { return name.section('-', 1).section('.', 0, 0).toInt(); }
    static QString text(const QString& job, const QString& ext) {
        QFile f(job.left(job.size() - 3) + ext);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

    bool write(const QString& name, const QString& text, QFile::Permissions perms = {}) {
        QFile f(dir_.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0) return false;
        f.close();
        return perms == QFile::Permissions() || f.setPermissions(perms);
    }

    void start() {
        for (const QString& file : {QStringLiteral("/usr/sbin/cupsd"), QStringLiteral("/usr/sbin/lpadmin"),
                                    QStringLiteral("/usr/bin/lpstat"), QStringLiteral("/usr/lib/cups/filter/pdftops"),
                                    QStringLiteral("/usr/bin/gs"), QStringLiteral("/usr/bin/pdftoppm"), kCupsPdfPpd})
            if (!QFileInfo::exists(file)) {
                failure_ = file + QStringLiteral(
                                      " is missing: scripts/setup.sh installs CUPS, cups-pdf, ghostscript and poppler-utils");
                return;
            }
        if (!dir_.isValid()) {
            failure_ = QStringLiteral("no temporary folder: ") + dir_.errorString();
            return;
        }
        const QString d = dir_.path();
        // The filters run as the scheduler's user (lp): they must reach the spool.
        QFile(d).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        QDir root(d);
        for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log", "out", "bin", "bin/backend"})
            root.mkpath(QString::fromLatin1(sub));
        QFile(root.filePath(QStringLiteral("spool/tmp"))).setPermissions(QFile::Permissions(0x7777));
        for (const char* sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(sub),
                        root.filePath(QStringLiteral("bin/") + QString::fromLatin1(sub)));
        // Run as root (mode 0700): the outputs land in out/ whoever the filters run as.
        const bool backend = write(QStringLiteral("bin/backend/keep"),
                                   QStringLiteral("#!/bin/sh\n"
                                                  "if [ $# -eq 0 ]; then echo 'direct keep \"Unknown\" \"Keep\"'; exit 0; fi\n"
                                                  "dir=\"${DEVICE_URI#keep:}\"\n"
                                                  "printf '%s\\n' \"$3\" > \"$dir/job-$1.title\"\n"
                                                  "printf '%s\\n' \"$5\" > \"$dir/job-$1.options\"\n"
                                                  "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$dir/job-$1.tmp\" || exit 1\n"
                                                  "mv \"$dir/job-$1.tmp\" \"$dir/job-$1.ps\"\n"),
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const bool files = write(QStringLiteral("cups-files.conf"),
                                 QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                                                "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                                                "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                                                "ServerBin %1/bin\nDataDir /usr/share/cups\nSystemGroup root\n")
                                     .arg(d));
        const bool conf = write(QStringLiteral("cupsd.conf"),
                                QStringLiteral("Listen %1\nLogLevel info\nBrowsing No\nWebInterface No\n"
                                               "DefaultAuthType None\nMaxJobs 0\nPreserveJobHistory No\n"
                                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                               "</Policy>\n")
                                    .arg(socket()));
        if (!backend || !files || !conf) {
            failure_ = QStringLiteral("cannot write the scheduler's files in ") + d;
            return;
        }
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.setStandardOutputFile(root.filePath(QStringLiteral("log/cupsd.out")));
        // Ended with the test, however that ends.
        cupsd_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        cupsd_.start(QStringLiteral("/usr/sbin/cupsd"),
                     {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("cupsd.conf")),
                      QStringLiteral("-s"), root.filePath(QStringLiteral("cups-files.conf"))});
        if (!cupsd_.waitForStarted(10000)) {
            failure_ = QStringLiteral("cupsd does not start: ") + cupsd_.errorString();
            return;
        }
        QElapsedTimer t;
        t.start();
        QString out;
        while (!QFileInfo::exists(socket()) || !run(QStringLiteral("/usr/bin/lpstat"), {QStringLiteral("-r")}, &out) ||
               !out.contains(QStringLiteral("is running"))) {
            if (cupsd_.state() == QProcess::NotRunning || t.elapsed() > 15000) {
                QFile said(root.filePath(QStringLiteral("log/cupsd.out")));
                said.open(QIODevice::ReadOnly);
                failure_ = QStringLiteral("the scheduler does not answer on %1: ").arg(socket()) +
                           QString::fromLocal8Bit(said.readAll()).trimmed() + '\n' + errorLog().right(2000);
                return;
            }
            QThread::msleep(30);
        }
        failure_.clear();
        previous_ = qgetenv("CUPS_SERVER");
        if (!qEnvironmentVariableIsSet("CUPS_SERVER")) previous_ = QByteArray();
        qputenv("CUPS_SERVER", socket().toLocal8Bit());
        plat::print::setCupsServer(socket());
        pointed_ = true;
    }

    QTemporaryDir dir_;
    QProcess cupsd_;
    QString failure_;
    bool pointed_ = false;  // this program's printers are the scheduler's
    QByteArray previous_;   // CUPS_SERVER before (null: not set)
};

// ---- pages

// The pages of a file at 150 dpi in grey, without smoothing, through
// pdftoppm; PostScript is made a PDF file first by ghostscript, as the
// cups-pdf backend makes it. Empty, with why, when the file gives none.
inline QList<QImage> renderPages(const QString& file, QString& why) {
    QTemporaryDir out;
    QString pdf = file;
    if (!file.endsWith(QLatin1String(".pdf"))) {
        pdf = out.filePath(QStringLiteral("job.pdf"));
        QProcess gs;
        gs.start(QStringLiteral("/usr/bin/gs"),
                 {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                  QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-dAutoRotatePages=/None"),
                  QStringLiteral("-sOutputFile=") + pdf, file});
        if (!gs.waitForFinished(60000) || gs.exitCode() != 0) {
            why = file + QStringLiteral(": ") + QString::fromLocal8Bit(gs.readAllStandardError());
            return {};
        }
    }
    QProcess p;
    const QString prefix = out.filePath(QStringLiteral("page"));
    p.start(QStringLiteral("/usr/bin/pdftoppm"),
            {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"), pdf, prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        why = pdf + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    QList<QImage> pages;
    for (const QString& f : QDir(out.path()).entryList({QStringLiteral("page-*")}, QDir::Files, QDir::Name))
        pages << QImage(out.filePath(f)).convertToFormat(QImage::Format_Grayscale8);
    if (pages.isEmpty()) why = file + QStringLiteral(": no page");
    return pages;
}

// Where the text of a page lies against a reference page's: each piece of
// ink of the reference (a glyph or a stroke of it, 8-connected) is looked
// for on the page by the shift that lays most of it on the page's ink, so
// that two renderers drawing a stroke a pixel thicker or thinner still
// agree on where it stands.
struct PageMatch {
    int pieces = 0;        // pieces of the reference compared
    int missing = 0;       // of them, not found on the page: cut, or moved further than searched
    double farthest = 0;   // pixels: the farthest a piece found lies from its place
    int strays = 0;        // pieces of the page with no ink of the reference at their place
    QRect firstMissing, firstStray, farthestPiece;  // reference and page pixels
};

namespace detail {

using Mask = std::vector<uint8_t>;

inline Mask inkOf(const QImage& img) {
    Mask m(size_t(img.width()) * size_t(img.height()));
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) m[size_t(y) * size_t(img.width()) + size_t(x)] = line[x] < 192;
    }
    return m;
}

inline Mask grown(const Mask& m, int w, int h, int by) {
    Mask across(m.size()), out(m.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool on = false;
            for (int k = std::max(0, x - by); k <= std::min(w - 1, x + by) && !on; ++k)
                on = m[size_t(y) * size_t(w) + size_t(k)] != 0;
            across[size_t(y) * size_t(w) + size_t(x)] = on;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool on = false;
            for (int k = std::max(0, y - by); k <= std::min(h - 1, y + by) && !on; ++k)
                on = across[size_t(k) * size_t(w) + size_t(x)] != 0;
            out[size_t(y) * size_t(w) + size_t(x)] = on;
        }
    return out;
}

// The 8-connected pieces of ink, each as its pixels.
inline QList<QList<QPoint>> piecesOf(const Mask& m, int w, int h) {
    QList<QList<QPoint>> out;
    std::vector<uint8_t> seen(m.size());
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            const size_t i0 = size_t(y0) * size_t(w) + size_t(x0);
            if (!m[i0] || seen[i0]) continue;
            QList<QPoint> piece, todo{QPoint(x0, y0)};
            seen[i0] = 1;
            while (!todo.isEmpty()) {
                const QPoint p = todo.takeLast();
                piece << p;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p.x() + dx, y = p.y() + dy;
                        if (x < 0 || y < 0 || x >= w || y >= h) continue;
                        const size_t i = size_t(y) * size_t(w) + size_t(x);
                        if (m[i] && !seen[i]) {
                            seen[i] = 1;
                            todo << QPoint(x, y);
                        }
                    }
            }
            out << piece;
        }
    return out;
}

inline QRect boxOf(const QList<QPoint>& piece) {
    QRect box;
    for (const QPoint& p : piece) box |= QRect(p, QSize(1, 1));
    return box;
}

}  // namespace detail

// The page against the reference, its ink expected where the reference's
// lies moved by expected (pixels), searched within search pixels of that.
// Only pieces of the reference inside area (empty: the whole page) must be
// on the page; none of the page's may be where the reference has no ink.
inline PageMatch matchPages(const QImage& reference, const QImage& page, QPointF expected, int search = 5,
                            QRect area = QRect()) {
    using namespace detail;
    const int rw = reference.width(), rh = reference.height(), pw = page.width(), ph = page.height();
    const Mask r = inkOf(reference), g = inkOf(page);
    // A pixel of a piece counts as laid on the page's ink within a pixel of it.
    const Mask near = grown(g, pw, ph, 1), refNear = grown(r, rw, rh, 2);
    const auto on = [](const Mask& m, int w, int h, int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && m[size_t(y) * size_t(w) + size_t(x)] != 0;
    };
    if (area.isEmpty()) area = QRect(0, 0, rw, rh);
    const QPoint base(int(std::lround(expected.x())), int(std::lround(expected.y())));
    PageMatch m;
    for (const QList<QPoint>& piece : piecesOf(r, rw, rh)) {
        const QRect box = boxOf(piece);
        if (piece.size() < 4 || !area.contains(box)) continue;  // dust, or not the page's to hold
        ++m.pieces;
        int best = -1;
        double distance = 0;
        for (int dy = -search; dy <= search; ++dy)
            for (int dx = -search; dx <= search; ++dx) {
                const QPoint shift = base + QPoint(dx, dy);
                int laid = 0;
                for (const QPoint& p : piece) laid += on(near, pw, ph, p.x() + shift.x(), p.y() + shift.y());
                const double d = std::hypot(shift.x() - expected.x(), shift.y() - expected.y());
                if (laid > best || (laid == best && d < distance)) {
                    best = laid;
                    distance = d;
                }
            }
        if (best * 10 < int(piece.size()) * 8) {
            if (m.missing++ == 0) m.firstMissing = box;
        } else if (distance > m.farthest) {
            m.farthest = distance;
            m.farthestPiece = box;
        }
    }
    for (const QList<QPoint>& piece : piecesOf(g, pw, ph)) {
        if (piece.size() < 4) continue;
        int matched = 0;
        for (const QPoint& p : piece)
            matched += on(refNear, rw, rh, p.x() - base.x(), p.y() - base.y());
        if (matched * 2 < int(piece.size()) && m.strays++ == 0) m.firstStray = boxOf(piece);
    }
    return m;
}

inline std::string describe(const PageMatch& m) {
    const auto box = [](const QRect& r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("%1 pieces, %2 missing %3, farthest %4 px %5, %6 strays %7")
        .arg(m.pieces)
        .arg(m.missing)
        .arg(box(m.firstMissing))
        .arg(m.farthest, 0, 'f', 2)
        .arg(box(m.farthestPiece))
        .arg(m.strays)
        .arg(box(m.firstStray))
        .toStdString();
}

}  // namespace cupstest
