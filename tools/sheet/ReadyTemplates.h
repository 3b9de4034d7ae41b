#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

// Copies of templates loaded ahead of time, so that the next export finds
// its template open instead of waiting for the office to load it. A copy is
// handed out once and only as it was loaded; it is not handed out when the
// template file changed on disk since (another file, size, time of change
// or content) or when the office that loaded it is gone.
class ReadyTemplates {
public:
    using Component = css::uno::Reference<css::lang::XComponent>;
    using Load = std::function<Component(const std::string& path)>;

    ReadyTemplates() = default;
    ReadyTemplates(const ReadyTemplates&) = delete;
    ReadyTemplates& operator=(const ReadyTemplates&) = delete;

    // The copy of `path` loaded by the office of `generation`, when one is
    // ready and the file is still the one it was loaded from; null otherwise.
    // Either way no copy of `path` is left ready.
    Component take(const std::string& path, int generation);
    // Loads a copy of `path` for a later take(), unless one is ready.
    // Exceptions of `load` pass through; nothing is then ready.
    void prepare(const std::string& path, int generation, const Load& load);
    // Closes the ready copies of the office of `generation`; copies of an
    // office that is gone are just forgotten.
    void closeAll(int generation);

    struct FileStamp {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t changedSeconds = 0, changedNanoseconds = 0;
        int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };

private:
    struct Ready {
        Component component;
        FileStamp stamp;
        std::string content; // a template is small; its bytes tell any change
        int generation = 0;
    };
    std::map<std::string, Ready> ready_;
};
