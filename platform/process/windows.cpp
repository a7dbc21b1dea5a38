// Window handles, find-by-title, show-by-handle and the running-instance test over local sockets.
#include "windows.h"

#include "runtimefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSaveFile>

#include <map>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A handle is the owner's process id shifted left by kSlotBits plus a slot number 1..kMaxSlot, so
// the owner of any handle is known without asking around (process ids stay below 2^22 on Linux).
constexpr int kSlotBits = 8;
constexpr int32_t kMaxSlot = (1 << kSlotBits) - 1;
// Milliseconds a client waits for another process's socket.
constexpr int kSocketWaitMs = 2000;
// The longest request line a process reads ("show " and a handle).
constexpr qint64 kMaxRequest = 32;

const QLatin1String kShowRequest("show ");

// Asks the kernel for the user id of the process at the other end, so the answer does not depend
// on anything that process sends. Both the connecting and the accepting side use it.
bool peerIsSameUser(QLocalSocket& socket) {
    struct ucred cred {};
    socklen_t len = sizeof cred;
    auto fd = static_cast<int>(socket.socketDescriptor());
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

// Checked before a path is connected to or deleted. lstat does not follow links, so a link to a
// socket is refused as well.
bool isUserSocket(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode) &&
           st.st_uid == getuid();
}

// Kept in the owning process only: the title is published, while the function can be called only
// there. Hence the request over the socket.
struct WindowEntry {
    QString title;
    std::function<void()> show;
};

// What another process publishes about itself.
struct PeerInfo {
    qint64 pid = 0;
    QString program;
    std::map<int32_t, QString> windows;
};

// One per process, reached through instance(). It plays both roles: as owner it listens on w<pid>
// and lists its windows in w<pid>.info; as client it reads the other processes' lists and connects
// to their sockets. windows_ is the source of the published list, so each change to it must be
// followed by publish().
class Broker : public QObject {
  public:
    static Broker* instance();

    int32_t add(const QString& title, std::function<void()> show);
    void retitle(int32_t handle, const QString& title);
    void remove(int32_t handle);
    int32_t find(const QString& title);
    bool show(int32_t handle);
    bool otherInstance();

  private:
    explicit Broker(const QString& folder);
    ~Broker() override;

    QString socketPath(qint64 pid) const { return folder_ + QStringLiteral("/w%1").arg(pid); }
    QString infoPath(qint64 pid) const { return folder_ + QStringLiteral("/w%1.info").arg(pid); }
    bool listening() const { return server_.isListening(); }
    void publish();
    void accept();
    void serve(QLocalSocket* socket);
    std::vector<PeerInfo> livePeers();
    std::optional<PeerInfo> readPeer(const QString& fileName);
    bool alive(qint64 pid);
    void forget(qint64 pid);

    QString folder_;
    qint64 pid_;
    QString program_;
    QLocalServer server_;
    std::map<int32_t, WindowEntry> windows_;
};

// Created on first use, so a process becomes visible to others only after its first call into this
// module. The application object owns the broker, and the QPointer turns null when it is deleted.
// An unusable folder is tried again on the next call; a broker that failed to listen stays and
// yields nullptr from then on.
Broker* Broker::instance() {
    static QPointer<Broker> broker;
    if (!broker && QCoreApplication::instance()) {
        QString folder = runtimeFolder();
        if (folder.isEmpty())
            return nullptr;
        broker = new Broker(folder);
    }
    return broker && broker->listening() ? broker.data() : nullptr;
}

Broker::Broker(const QString& folder)
    : QObject(QCoreApplication::instance()), folder_(folder), pid_(QCoreApplication::applicationPid()),
      program_(QCoreApplication::applicationName()) {
    QString path = socketPath(pid_);
    // A socket of the same name can only be left over from an ended process with our id.
    QLocalServer::removeServer(path);
    // Takes effect when listening starts, so it must come before listen().
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &Broker::accept);
    // The list is published even with no windows yet, because otherInstance() in other processes
    // needs the program name from it.
    if (server_.listen(path))
        publish();
}

Broker::~Broker() {
    server_.close();
    QFile::remove(infoPath(pid_));
}

// Rewrites the whole list. QSaveFile puts it in place only on commit, so a reader sees the former
// list or the new one, not half of one.
void Broker::publish() {
    QJsonArray list;
    for (const auto& [handle, entry] : windows_)
        list.append(QJsonObject{{QStringLiteral("handle"), handle}, {QStringLiteral("title"), entry.title}});
    QJsonObject info{{QStringLiteral("program"), program_}, {QStringLiteral("windows"), list}};
    QSaveFile file(infoPath(pid_));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(info).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

// Takes the lowest free slot, so the handle of a removed window goes to the next one registered.
// With all 255 slots taken it returns 0.
int32_t Broker::add(const QString& title, std::function<void()> show) {
    for (int32_t slot = 1; slot <= kMaxSlot; ++slot) {
        // For process 1234 and slot 1 this is 1234 * 256 + 1 = 315905; shifting right by 8 bits
        // gives 1234 again.
        auto handle = static_cast<int32_t>((pid_ << kSlotBits) | slot);
        if (windows_.count(handle) == 0) {
            windows_[handle] = {title, std::move(show)};
            publish();
            return handle;
        }
    }
    return 0;
}

void Broker::retitle(int32_t handle, const QString& title) {
    auto it = windows_.find(handle);
    // An unchanged title or an unknown handle does not rewrite the file.
    if (it != windows_.end() && it->second.title != title) {
        it->second.title = title;
        publish();
    }
}

void Broker::remove(int32_t handle) {
    if (windows_.erase(handle) > 0)
        publish();
}

// Own windows come first and need no socket. Among equal titles in one process the lowest handle
// wins, since the map is ordered by handle.
int32_t Broker::find(const QString& title) {
    for (const auto& [handle, entry] : windows_) {
        if (entry.title == title)
            return handle;
    }
    for (const PeerInfo& peer : livePeers()) {
        for (const auto& [handle, peerTitle] : peer.windows) {
            if (peerTitle == title)
                return handle;
        }
    }
    return 0;
}

bool Broker::show(int32_t handle) {
    if (handle <= 0)
        return false;
    // The handle alone names the owner, so no list is read here.
    qint64 owner = handle >> kSlotBits;
    if (owner == pid_) {
        auto it = windows_.find(handle);
        if (it == windows_.end())
            return false;
        it->second.show();
        return true;
    }
    QString path = socketPath(owner);
    if (!isUserSocket(path))
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kSocketWaitMs) || !peerIsSameUser(socket))
        return false;
    socket.write(QByteArray(kShowRequest.data()) + QByteArray::number(handle) + '\n');
    // Success means the request was written to the socket; the owner sends no reply, so a handle
    // it no longer knows still gives true.
    bool sent = socket.waitForBytesWritten(kSocketWaitMs);
    socket.disconnectFromServer();
    return sent;
}

// readPeer() leaves out this process, so a match is a different one.
bool Broker::otherInstance() {
    for (const PeerInfo& peer : livePeers()) {
        if (peer.program == program_)
            return true;
    }
    return false;
}

void Broker::accept() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
        // Data may have arrived before readyRead was connected, and no further signal would come
        // for it.
        if (socket->bytesAvailable() > 0)
            serve(socket);
    }
}

void Broker::serve(QLocalSocket* socket) {
    // A request may arrive in pieces: an incomplete line waits for the next readyRead, unless it
    // has already outgrown the limit.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequest)
            socket->abort();
        return;
    }
    QByteArray line = socket->readLine(kMaxRequest + 1).trimmed();
    // One connection carries one request. The line has already been read, so closing here loses
    // nothing.
    socket->disconnectFromServer();
    if (!line.startsWith(kShowRequest.data()))
        return;
    bool ok = false;
    int32_t handle = line.mid(kShowRequest.size()).toInt(&ok);
    // A number that does not parse is treated like an unknown handle: nothing is shown.
    auto it = ok ? windows_.find(handle) : windows_.end();
    if (it != windows_.end())
        it->second.show();
}

std::optional<PeerInfo> Broker::readPeer(const QString& fileName) {
    // Cuts off the leading "w" and the trailing ".info", six characters together: "w1234.info"
    // gives "1234".
    QString digits = fileName.mid(1, fileName.size() - 6);
    bool ok = false;
    qint64 pid = digits.toLongLong(&ok);
    QString path = folder_ + QLatin1Char('/') + fileName;
    if (!ok || pid <= 0 || pid == pid_ || !ownedByUser(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 1 MiB is read. Content that is not valid JSON gives an empty object, and so a peer
    // with no program name and no windows.
    QJsonObject info = QJsonDocument::fromJson(file.read(1 << 20)).object();
    PeerInfo peer;
    peer.pid = pid;
    peer.program = info.value(QStringLiteral("program")).toString();
    for (const QJsonValue& w : info.value(QStringLiteral("windows")).toArray()) {
        QJsonObject window = w.toObject();
        auto handle = static_cast<int32_t>(window.value(QStringLiteral("handle")).toInteger());
        // A process can list only handles that carry its own id; a missing or non-numeric handle
        // reads as 0 and is dropped too.
        if ((handle >> kSlotBits) == pid)
            peer.windows[handle] = window.value(QStringLiteral("title")).toString();
    }
    return peer;
}

// A socket file can outlive its process, so only a connection that succeeds counts. The probe
// sends no request.
bool Broker::alive(qint64 pid) {
    QString path = socketPath(pid);
    if (!isUserSocket(path))
        return false;
    QLocalSocket probe;
    probe.connectToServer(path);
    bool up = probe.waitForConnected(kSocketWaitMs);
    probe.abort();
    return up;
}

void Broker::forget(qint64 pid) {
    QFile::remove(infoPath(pid));
    QString path = socketPath(pid);
    if (isUserSocket(path))
        QFile::remove(path);
}

// Reading the peers also tidies the folder: lists whose process does not answer are deleted with
// their sockets. Files that readPeer() rejects, such as our own or another user's, are skipped and
// stay. Each probe may wait up to kSocketWaitMs.
std::vector<PeerInfo> Broker::livePeers() {
    std::vector<PeerInfo> peers;
    const QStringList files =
        QDir(folder_).entryList({QStringLiteral("w*.info")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : files) {
        std::optional<PeerInfo> peer = readPeer(name);
        if (!peer)
            continue;
        if (alive(peer->pid))
            peers.push_back(std::move(*peer));
        else
            forget(peer->pid);
    }
    return peers;
}

} // namespace

int32_t registerWindow(const QString& title, std::function<void()> show) {
    Broker* broker = Broker::instance();
    return broker ? broker->add(title, std::move(show)) : 0;
}

void setWindowTitle(int32_t handle, const QString& title) {
    if (Broker* broker = Broker::instance())
        broker->retitle(handle, title);
}

void unregisterWindow(int32_t handle) {
    if (Broker* broker = Broker::instance())
        broker->remove(handle);
}

int32_t findWindow(const QString& title) {
    Broker* broker = Broker::instance();
    return broker ? broker->find(title) : 0;
}

bool showWindowByHandle(int32_t handle) {
    Broker* broker = Broker::instance();
    return broker && broker->show(handle);
}

bool anotherInstanceRunning() {
    Broker* broker = Broker::instance();
    return broker && broker->otherInstance();
}

} // namespace platform
