// The shared pool behind parallel::run_tasks: helper threads started on first
// demand and kept, idle, for later calls, since starting threads for every
// call would cost as much as a whole transform of a large signal. The pool
// is one object of this library, destroyed when the library is unloaded (or
// the process ends): its destructor hands every helper the stop signal and
// joins it, and as every call returns only after its helpers finished, the
// helpers are all idle by then.
//
// A job is handed to a helper through the helper's own slot, and the helper
// clears the slot when it is done. Both sides first spin on the slot for a
// short while before they sleep on it: a call's levels follow one another a
// few microseconds apart, and waking a sleeping thread costs tens of
// microseconds on a virtual machine, about as much as a level's share of
// work. Only the calling threads touch the pool's lists, under its mutex.
//
// Several host threads may call at once: each call takes the helpers that
// are idle, starts new ones only while the pool holds fewer than the call
// asks for, and otherwise runs on fewer threads, which gives the same result.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "workers.h"

namespace parallel {
namespace {

struct Job {
  void (*call)(void*, std::int64_t, int);
  void* context;
  std::int64_t tasks;
  std::atomic<std::int64_t> next{0};

  void work(int participant) {
    for (std::int64_t t; (t = next.fetch_add(1, std::memory_order_relaxed)) < tasks;)
      call(context, t, participant);
  }
};

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// How long a waiting side spins before it sleeps.
constexpr auto kSpin = std::chrono::microseconds(100);

// Waits until slot holds something other than value: spins first, then
// sleeps until the other side's notify.
template <class T>
T wait_while(const std::atomic<T>& slot, T value) {
  const auto until = std::chrono::steady_clock::now() + kSpin;
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      const T now = slot.load(std::memory_order_acquire);
      if (now != value) return now;
      relax();
    }
    if (std::chrono::steady_clock::now() >= until) break;
  }
  for (;;) {
    slot.wait(value, std::memory_order_acquire);
    const T now = slot.load(std::memory_order_acquire);
    if (now != value) return now;
  }
}

class Pool {
 public:
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  ~Pool() {
    for (auto& h : helpers_) {
      h->slot.store(&stop_, std::memory_order_release);
      h->slot.notify_one();
    }
    for (auto& h : helpers_) h->thread.join();
  }

  void run(int threads, Job& job) {
    std::vector<Helper*> taken;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const auto wanted = static_cast<std::size_t>(threads - 1);
      try {
        taken.reserve(wanted);
        while (taken.size() < wanted && !idle_.empty()) {
          taken.push_back(idle_.back());
          idle_.pop_back();
        }
        // Start helpers while the pool has fewer than this call wants.
        while (taken.size() < wanted && helpers_.size() < wanted) {
          helpers_.reserve(helpers_.size() + 1);
          idle_.reserve(helpers_.size() + 1);
          auto h = std::make_unique<Helper>();
          h->thread = std::thread([this, raw = h.get()] { serve(*raw); });
          taken.push_back(h.get());
          helpers_.push_back(std::move(h));
        }
      } catch (const std::exception&) {
        // No memory or no thread to be had: go on with the helpers taken.
      }
    }
    for (std::size_t k = 0; k < taken.size(); ++k) {
      taken[k]->participant = static_cast<int>(k) + 1;
      taken[k]->slot.store(&job, std::memory_order_release);
      taken[k]->slot.notify_one();
    }
    job.work(0);
    for (Helper* h : taken) wait_while<Job*>(h->slot, &job);
    std::lock_guard<std::mutex> lock(mutex_);
    // idle_ has room for every helper (reserved as each was started).
    for (Helper* h : taken) idle_.push_back(h);
  }

 private:
  struct Helper {
    std::thread thread;
    // The job to work on, the stop signal, or nothing; set by the calling
    // thread, cleared by the helper when its part is done.
    std::atomic<Job*> slot{nullptr};
    int participant = 0;  // its participant number in the current job
  };

  void serve(Helper& h) {
    for (;;) {
      Job* job = wait_while<Job*>(h.slot, nullptr);
      if (job == &stop_) return;
      job->work(h.participant);
      // After this the helper touches the job no more.
      h.slot.store(nullptr, std::memory_order_release);
      h.slot.notify_one();
    }
  }

  std::mutex mutex_;
  std::vector<std::unique_ptr<Helper>> helpers_;
  std::vector<Helper*> idle_;
  Job stop_{};
};

Pool& shared_pool() {
  static Pool pool;
  return pool;
}

}  // namespace

void run_tasks(int threads, std::int64_t tasks, void (*call)(void*, std::int64_t, int),
               void* context) {
  Job job;
  job.call = call;
  job.context = context;
  job.tasks = tasks;
  if (threads <= 1 || tasks <= 1) {
    job.work(0);
    return;
  }
  shared_pool().run(threads, job);
}

}  // namespace parallel
