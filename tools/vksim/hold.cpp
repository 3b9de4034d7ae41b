#include "hold.hpp"

#include <csignal>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>

namespace vksim {

std::optional<HoldPoint> HoldPlan::forReply(const Bytes& reply) {
    // A piece of a reply cut in two is no reply of its own.
    if (reply.size() < 3 || reply[0] != kSync0 || reply[1] != kSync1)
        return std::nullopt;
    const std::uint8_t code = reply[2];
    const int nth = ++written_[code];
    for (const HoldAt& h : holds_)
        if (h.replyCode == code && h.nth == nth && h.byte < reply.size())
            return HoldPoint{h.byte, milliseconds(h.ms)};
    return std::nullopt;
}

bool ProcessHold::stop() {
    if (stopped_)
        return true;
    if (::kill(pid_, SIGSTOP) != 0)
        return false;
    stopped_ = true;
    // The signal stops each thread when it next runs; wait until none can
    // read the line any more.
    const TimePoint giveUp = Clock::now() + milliseconds(100);
    while (!allThreadsStopped() && Clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    return true;
}

void ProcessHold::resume() {
    if (!stopped_)
        return;
    ::kill(pid_, SIGCONT);
    stopped_ = false;
}

bool ProcessHold::allThreadsStopped() const {
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    DIR* dir = ::opendir(tasks.c_str());
    if (!dir)
        return true; // gone, or no /proc: nothing more to wait for
    bool all = true;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/stat");
        std::string line;
        std::getline(stat, line);
        // "pid (name) S ...": the state follows the last parenthesis
        const auto close = line.rfind(')');
        if (close == std::string::npos || close + 2 >= line.size())
            continue;
        const char state = line[close + 2];
        if (state != 'T' && state != 't') {
            all = false;
            break;
        }
    }
    ::closedir(dir);
    return all;
}

} // namespace vksim
