#include "archive/WalCheckpointer.h"

#include "archive/LocalArchive.h"

WalCheckpointer::WalCheckpointer(QString file, int intervalMs)
    : file_(std::move(file)), timer_(this) {
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!archive_) {
            auto archive = std::make_unique<LocalArchive>(file_);
            if (!archive->isOpen())
                return; // the intake reports what is wrong with the file
            archive_ = std::move(archive);
            // Once a run, off the intake: the history's queries plan with it.
            archive_->refreshStatistics();
        }
        archive_->checkpoint();
    });
}

// Out of line: LocalArchive is complete here.
WalCheckpointer::~WalCheckpointer() = default;

void WalCheckpointer::start() {
    timer_.start();
}
