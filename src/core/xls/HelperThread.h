#pragma once
// The second thread of a save: the writers share their pieces between it and the caller's.
#include <exception>
#include <functional>
#include <thread>

namespace zolen {

// Runs the work on a thread of its own, joined on every path; finish() raises what it raised.
class HelperThread {
public:
    explicit HelperThread(std::function<void()> work)
        : thread([this, work = std::move(work)] {
              try {
                  work();
              } catch (...) {
                  failure = std::current_exception();
              }
          })
    {
    }
    ~HelperThread()
    {
        if (thread.joinable())
            thread.join();
    }
    HelperThread(const HelperThread &) = delete;
    HelperThread &operator=(const HelperThread &) = delete;

    void finish()
    {
        thread.join();
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    std::exception_ptr failure;
    std::thread thread;  // last: started once the rest stands
};

} // namespace zolen
