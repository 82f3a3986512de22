// The pool behind parallel::run_tasks, one per process: helper threads
// started on first demand and kept, idle, for later calls, since starting
// threads for every call would cost as much as a whole transform of a large
// signal. The pool lives in a shared library of its own that every plug-in
// (and any other front end) links, so that all of them share its helpers;
// it is destroyed when the last library using it is unloaded (or the process
// ends): its destructor hands every helper the stop signal and joins it, and
// as every call returns only after its helpers finished, the helpers are all
// idle by then. A build that compiles this file into each plug-in instead
// gets a pool per plug-in, which behaves the same.
//
// A child made by fork() has the pool's lists but none of its threads: it
// forgets them (their memory is left as it is, as the threads it would
// belong to do not exist) and starts helpers of its own on demand. The lists
// are locked across the fork, so that the child never sees them half
// changed by another thread of the parent.
//
// A job is handed to a helper through the helper's own slot, and the helper
// clears the slot when it is done. Both sides first spin on the slot for a
// while before they sleep on it: a call's levels follow one another a few
// microseconds apart, and waking a sleeping thread costs tens to hundreds of
// microseconds on a virtual machine, as much as a level's share of work.
// Only the calling threads touch the pool's lists, under its mutex.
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

#if defined(__unix__) || defined(__APPLE__)
#include <pthread.h>
#define TOOLBOX_POOL_AFTER_FORK 1
#endif

#include "workers.h"

#if defined(_WIN32)
#if !defined(NOMINMAX)
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <synchapi.h>
#if defined(_MSC_VER)
#pragma comment(lib, "synchronization")  // WaitOnAddress; CMake links it for MinGW
#endif
#endif

namespace waveletops {

namespace parallel {
namespace {

struct Job {
  void (*call)(void*, std::int64_t, int);
  void* context;
  std::int64_t tasks;
  std::atomic<std::int64_t> next{0};
  // Tasks first offered to the participant of the same number: a bit for
  // every task taken.
  bool by_participant = false;
  std::atomic<std::uint64_t> claimed[kMostShares / 64] = {};
  // Asked by the calling thread alone, before each task it takes; once it
  // answers yes, no participant starts another task.
  Interrupt* interrupt = nullptr;
  std::atomic<bool> ended{false};

  bool claim(std::int64_t t) {
    const std::uint64_t bit = std::uint64_t{1} << (t % 64);
    return (claimed[t / 64].fetch_or(bit, std::memory_order_relaxed) & bit) == 0;
  }

  bool go_on(int participant) {
    if (participant == 0 && interrupt != nullptr && interrupt->stop()) {
      ended.store(true, std::memory_order_relaxed);
      return false;
    }
    return !ended.load(std::memory_order_relaxed);
  }

  void work(int participant) {
    if (by_participant) {
      if (participant < tasks && go_on(participant) && claim(participant))
        call(context, participant, participant);
      for (std::int64_t t = 0; t < tasks; ++t)
        if (go_on(participant) && claim(t)) call(context, t, participant);
      return;
    }
    while (go_on(participant)) {
      const std::int64_t t = next.fetch_add(1, std::memory_order_relaxed);
      if (t >= tasks) return;
      call(context, t, participant);
    }
  }
};

#if defined(_WIN32)
// Windows unloads a library under its loader lock, which a thread must take
// to end: a pool destroyed by FreeLibrary would wait for ever on helpers
// that cannot end. Once it has helpers the library stays loaded until the
// process ends, when they are gone before the pool is destroyed.
void keep_library_loaded() {
  static const bool pinned = [] {
    HMODULE self = nullptr;
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                              reinterpret_cast<LPCWSTR>(&keep_library_loaded), &self) != 0;
  }();
  (void)pinned;
}
#else
void keep_library_loaded() {}
#endif

// Sleeping on a slot and waking its sleeper. MinGW's libstdc++ 12 has no
// native wait on an atomic, and its fallback was seen to sleep through the
// notify (the thread tests hung under Wine): Windows' own wait on an
// address, the counterpart of the futex that libstdc++ uses on Linux,
// serves there.
template <class T>
void sleep_while(const std::atomic<T>& slot, T value) {
#if defined(_WIN32)
  static_assert(sizeof(std::atomic<T>) == sizeof(T) && std::atomic<T>::is_always_lock_free);
  WaitOnAddress(const_cast<std::atomic<T>*>(&slot), &value, sizeof value, INFINITE);
#else
  slot.wait(value, std::memory_order_acquire);
#endif
}

template <class T>
void wake(std::atomic<T>& slot) {
#if defined(_WIN32)
  WakeByAddressSingle(&slot);
#else
  slot.notify_one();
#endif
}

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// How long an idle helper spins for its next job before it sleeps: longer
// than the gaps between a call's parallel parts.
constexpr auto kHelperSpin = std::chrono::microseconds(2000);
// How long a calling thread spins for its helpers to finish: they are working
// on its own job, and a sleeping caller would add a wake-up to every level.
constexpr auto kCallerSpin = std::chrono::milliseconds(5);

// A spinning thread keeps its processor for the first few microseconds only,
// then offers it to any thread waiting to run there (a helper or caller just
// woken may have been placed on it) between looks at the slot.
constexpr auto kBusySpin = std::chrono::microseconds(20);

// Waits until slot holds something other than value: spins for up to spin
// first, then sleeps until the other side's notify.
template <class T>
T wait_while(const std::atomic<T>& slot, T value, std::chrono::microseconds spin) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      const T now = slot.load(std::memory_order_acquire);
      if (now != value) return now;
      relax();
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    if (waited >= spin) break;
    if (waited >= kBusySpin) std::this_thread::yield();
  }
  for (;;) {
    sleep_while(slot, value);
    const T now = slot.load(std::memory_order_acquire);
    if (now != value) return now;
  }
}

class Pool;
// The pool the fork handlers act on: null before it is made and once it is
// destroyed (at exit, or when the library is unloaded).
std::atomic<Pool*> forking_pool{nullptr};

class Pool {
 public:
  Pool() {
#if defined(TOOLBOX_POOL_AFTER_FORK)
    // Registered once per loaded copy of this code; the C library drops the
    // handlers of a library when it is unloaded.
    static const bool registered = [] {
      return pthread_atfork(before_fork, after_fork_in_parent, after_fork_in_child) == 0;
    }();
    (void)registered;
#endif
    forking_pool.store(this, std::memory_order_release);
  }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  ~Pool() {
    forking_pool.store(nullptr, std::memory_order_release);
    for (auto& h : helpers_) {
      h->slot.store(&stop_, std::memory_order_release);
      wake(h->slot);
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
          keep_library_loaded();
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
      wake(taken[k]->slot);
    }
    job.work(0);
    for (Helper* h : taken) wait_while<Job*>(h->slot, &job, kCallerSpin);
    std::lock_guard<std::mutex> lock(mutex_);
    // idle_ has room for every helper (reserved as each was started). Put
    // back so that the next call takes the same helpers in the same order.
    for (auto h = taken.rbegin(); h != taken.rend(); ++h) idle_.push_back(*h);
  }

 private:
#if defined(TOOLBOX_POOL_AFTER_FORK)
  static void before_fork() {
    if (Pool* pool = forking_pool.load(std::memory_order_acquire)) pool->mutex_.lock();
  }
  static void after_fork_in_parent() {
    if (Pool* pool = forking_pool.load(std::memory_order_acquire)) pool->mutex_.unlock();
  }
  // The child's only thread is the one that forked, which holds the lock.
  static void after_fork_in_child() {
    Pool* pool = forking_pool.load(std::memory_order_acquire);
    if (pool == nullptr) return;
    // Destroying a std::thread that was never joined ends the process, and
    // there is nothing here to join: the helpers' records are let go of.
    for (auto& h : pool->helpers_) (void)h.release();
    pool->helpers_.clear();
    pool->idle_.clear();
    pool->mutex_.unlock();
  }
#endif

  struct Helper {
    std::thread thread;
    // The job to work on, the stop signal, or nothing; set by the calling
    // thread, cleared by the helper when its part is done.
    std::atomic<Job*> slot{nullptr};
    int participant = 0;  // its participant number in the current job
  };

  void serve(Helper& h) {
    for (;;) {
      Job* job = wait_while<Job*>(h.slot, nullptr, kHelperSpin);
      if (job == &stop_) return;
      job->work(h.participant);
      // After this the helper touches the job no more.
      h.slot.store(nullptr, std::memory_order_release);
      wake(h.slot);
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

}  // namespace parallel

}  // namespace waveletops

// The pool's one entry, with C linkage so that every library built against
// this one finds it by a plain name; the name carries the version of its
// arguments.
extern "C" TOOLBOX_THREADS_API void waveletops_run_tasks_v1(int threads, std::int64_t tasks,
                                                            void (*call)(void*, std::int64_t, int),
                                                            void* context, bool by_participant,
                                                            waveletops::parallel::Interrupt* interrupt,
                                                            bool calling_thread_only) {
  using namespace waveletops;
  using namespace parallel;
  Job job;
  job.call = call;
  job.context = context;
  job.tasks = tasks;
  job.by_participant = by_participant && tasks <= kMostShares;
  job.interrupt = interrupt;
  if (threads <= 1 || tasks <= 1 || calling_thread_only) {
    job.work(0);
    return;
  }
  shared_pool().run(threads, job);
}
