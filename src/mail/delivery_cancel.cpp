// The cancel switch of a score send: a flag, and the connection it shuts down when pulled.
#include "mail/score_delivery.h"

namespace mail {

void DeliveryCancel::Cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_.store(true);
    // Shutting down (not closing) wakes every wait on the handle, and the handle stays the
    // dialogue's to close, so its number cannot be reused under us.
    if (handle_ >= 0) ShutDownHandle(handle_);
}

void DeliveryCancel::WatchHandle(int handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    handle_ = handle;
    if (handle_ >= 0 && cancelled_.load()) ShutDownHandle(handle_);
}

}  // namespace mail
