/*
 * Sets up the pseudo-terminal vksim plays the instrument on, and the optional symbolic link that
 * gives its slave side a fixed name. open creates the master, unlocks and opens the slave, makes
 * the slave raw at 19200 baud and the master non-blocking. Every failure closes whatever was
 * opened and reports the failing call with errno text.
 */
#include "pty.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace vksim {

namespace {
std::string failure(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}
} // namespace

bool PseudoTerminal::open(std::string& error) {
    // O_NOCTTY keeps the new terminal from becoming this process's controlling terminal.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) {
        error = failure("posix_openpt");
        return false;
    }
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        error = failure("grantpt/unlockpt");
        close();
        return false;
    }
    const char* name = ptsname(master_);
    if (!name) {
        error = failure("ptsname");
        close();
        return false;
    }
    slavePath_ = name;
    // vksim holds its own descriptor on the slave, which it needs here for the termios calls and
    // later for unreadByClient.
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        error = failure(("open " + slavePath_).c_str());
        close();
        return false;
    }
    termios tio{};
    if (tcgetattr(slave_, &tio) != 0) {
        error = failure("tcgetattr");
        close();
        return false;
    }
    // Raw mode turns off line editing, echo and character translation, so protocol bytes pass
    // through unchanged.
    cfmakeraw(&tio);
    cfsetispeed(&tio, B19200);
    cfsetospeed(&tio, B19200);
    // CLOCAL ignores modem control lines; CREAD enables receiving.
    tio.c_cflag |= CLOCAL | CREAD;
    if (tcsetattr(slave_, TCSANOW, &tio) != 0) {
        error = failure("tcsetattr");
        close();
        return false;
    }
    const int flags = fcntl(master_, F_GETFL);
    if (flags < 0 || fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) {
        error = failure("fcntl");
        close();
        return false;
    }
    return true;
}

// Safe to call twice: descriptors are reset to -1 after closing.
void PseudoTerminal::close() {
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    slave_ = master_ = -1;
}

// Reports how many written bytes still wait in the slave's input queue for the client. It gives 0
// when the slave is closed or the ioctl fails.
std::size_t PseudoTerminal::unreadByClient() const {
    int pending = 0;
    if (slave_ < 0 || ioctl(slave_, TIOCINQ, &pending) != 0 || pending < 0)
        return 0;
    return static_cast<std::size_t>(pending);
}

bool SymbolicLink::create(const std::string& path, const std::string& target, std::string& error) {
    struct stat st {};
    // Replaces only an existing symbolic link and refuses to overwrite any other kind of file.
    if (lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        error = "--link: '" + path + "' exists and is not a symbolic link";
        return false;
    }
    // Build the new link beside the old one and rename it over, so the name
    // never points nowhere.
    const std::string temp = path + ".vksim-" + std::to_string(getpid());
    ::unlink(temp.c_str());
    if (symlink(target.c_str(), temp.c_str()) != 0) {
        error = "--link: " + failure(("cannot create '" + temp + "'").c_str());
        return false;
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        error = "--link: " + failure(("cannot create '" + path + "'").c_str());
        ::unlink(temp.c_str());
        return false;
    }
    path_ = path;
    target_ = target;
    return true;
}

void SymbolicLink::remove() {
    if (path_.empty())
        return;
    char buf[4096];
    const ssize_t n = readlink(path_.c_str(), buf, sizeof buf - 1);
    // Unlinks only if the link still points at the slave path it was made for.
    if (n >= 0 && std::string(buf, static_cast<std::size_t>(n)) == target_)
        ::unlink(path_.c_str());
    // Clearing the path makes a second remove() do nothing.
    path_.clear();
}

} // namespace vksim
