// The pseudo-terminal the instrument sits on, and the optional symbolic link
// that gives its slave side a stable name.
#pragma once

#include <cstddef>
#include <string>

namespace vksim {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal() { close(); }

    // Opens a master (non-blocking) and keeps a raw slave descriptor open, so
    // that the line does not hang up when a client closes it. False with
    // `error` set on failure.
    bool open(std::string& error);
    void close();
    bool isOpen() const { return master_ >= 0; }

    int master() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }

    // Bytes written by us that the client has not read yet.
    std::size_t unreadByClient() const;

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

class SymbolicLink {
public:
    SymbolicLink() = default;
    SymbolicLink(const SymbolicLink&) = delete;
    SymbolicLink& operator=(const SymbolicLink&) = delete;
    ~SymbolicLink() { remove(); }

    // Makes `path` point to `target`, replacing an existing symbolic link (but
    // nothing else).
    bool create(const std::string& path, const std::string& target, std::string& error);
    // Removes the link if it still points to our target.
    void remove();

private:
    std::string path_;
    std::string target_;
};

} // namespace vksim
