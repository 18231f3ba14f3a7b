#include "unsaved_work_slot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "file_lock.h"
#include "recovery_record.h"
#include "safe_file_writer.h"

namespace fs = std::filesystem;

namespace {

const QString kRecordSuffix = QStringLiteral(".unsaved");
const QString kLockSuffix = QStringLiteral(".lock");

fs::path Path(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

// Opens and locks `lock`, made if missing: the descriptor, or -1 when another holder has it.
// A lock taken on a file that was meanwhile removed (by a window cleaning up) protects nothing,
// so the file must still be the one locked.
int LockAt(const fs::path& lock) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return -1;
        if (!vnk::LockFile(fd, vnk::FileLock::Exclusive)) {
            ::close(fd);
            return -1;
        }
        struct stat held = {};
        struct stat named = {};
        if (::fstat(fd, &held) == 0 && ::stat(lock.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return fd;
        ::close(fd);
    }
    return -1;
}

}  // namespace

QString UnsavedWorkFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/corvane-configurator");
}

UnsavedWorkSlot::UnsavedWorkSlot(fs::path record, fs::path lock, int lockFd)
    : record_(std::move(record)), lock_(std::move(lock)), lockFd_(lockFd) {}

UnsavedWorkSlot::~UnsavedWorkSlot() {
    // Removed while still held, so no one else can have taken it meanwhile.
    std::error_code ignored;
    if (!hasRecord()) fs::remove(lock_, ignored);
    ::close(lockFd_);
}

std::unique_ptr<UnsavedWorkSlot> UnsavedWorkSlot::Create(const QString& folder) {
    // Only the user reads what was being edited.
    if (!QDir().mkpath(folder)) return nullptr;
    ::chmod(Path(folder).c_str(), 0700);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name =
            QStringLiteral("window-%1-%2")
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const fs::path base = Path(folder + QLatin1Char('/') + name);
        const fs::path record = base.string() + kRecordSuffix.toStdString();
        const fs::path lock = base.string() + kLockSuffix.toStdString();
        std::error_code error;
        if (fs::exists(record, error) || fs::exists(lock, error)) continue;
        const int fd = LockAt(lock);
        if (fd < 0) continue;
        return std::unique_ptr<UnsavedWorkSlot>(new UnsavedWorkSlot(record, lock, fd));
    }
    return nullptr;
}

std::vector<std::unique_ptr<UnsavedWorkSlot>> UnsavedWorkSlot::ClaimAbandoned(
    const QString& folder) {
    std::vector<std::unique_ptr<UnsavedWorkSlot>> claimed;
    const QDir dir(folder);
    const QStringList records =
        dir.entryList({QStringLiteral("window-*") + kRecordSuffix}, QDir::Files, QDir::Name);
    for (const QString& name : records) {
        const QString base = dir.filePath(name.chopped(kRecordSuffix.size()));
        const fs::path lock = Path(base + kLockSuffix);
        const int fd = LockAt(lock);
        if (fd < 0) continue;  // its window is running
        auto slot = std::unique_ptr<UnsavedWorkSlot>(
            new UnsavedWorkSlot(Path(base + kRecordSuffix), lock, fd));
        // Gone meanwhile: another window answered for it.
        if (slot->hasRecord()) claimed.push_back(std::move(slot));
    }
    // The locks of windows that ended with nothing kept, by a kill or a crash: slots of their
    // own, that go with nothing in them.
    for (const QString& name :
         dir.entryList({QStringLiteral("window-*") + kLockSuffix}, QDir::Files, QDir::Name)) {
        const QString base = dir.filePath(name.chopped(kLockSuffix.size()));
        if (QFile::exists(base + kRecordSuffix)) continue;
        const fs::path lock = Path(base + kLockSuffix);
        const int fd = LockAt(lock);
        if (fd >= 0) UnsavedWorkSlot(Path(base + kRecordSuffix), lock, fd);
    }
    return claimed;
}

bool UnsavedWorkSlot::hasRecord() const {
    std::error_code error;
    return fs::exists(record_, error);
}

std::optional<std::vector<std::uint8_t>> UnsavedWorkSlot::read() const {
    QFile file(QFile::decodeName(record_.c_str()));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // One byte beyond the largest record is enough for the reader to refuse it.
    const QByteArray bytes =
        file.read(static_cast<qint64>(vnk::editor::kMaxRecoveryRecordBytes) + 1);
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool UnsavedWorkSlot::write(const std::vector<std::uint8_t>& bytes) {
    const vnk::FileResult result = vnk::ReplaceFile(record_, [&](std::vector<std::uint8_t>& out) {
        out = bytes;
        return std::string();
    });
    return result.ok();
}

void UnsavedWorkSlot::clear() {
    std::error_code ignored;
    fs::remove(record_, ignored);
    // A write cut short by a kill leaves its temporary file beside the record.
    const QDir dir(QFile::decodeName(record_.parent_path().c_str()));
    const QString temporaries = QLatin1Char('.') + QFile::decodeName(record_.filename().c_str()) +
                                QStringLiteral(".saving-*");
    for (const QString& name : dir.entryList({temporaries}, QDir::Files | QDir::Hidden))
        fs::remove(Path(dir.filePath(name)), ignored);
}

fs::path UnsavedWorkSlot::setAside() {
    fs::path aside = record_;
    aside += ".damaged";
    std::error_code error;
    for (int n = 2; fs::exists(aside, error); ++n) {
        aside = record_;
        aside += ".damaged-" + std::to_string(n);
    }
    fs::rename(record_, aside, error);
    return error ? record_ : aside;
}
