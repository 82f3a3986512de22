// The shared pool behind parallel::run_tasks: helper threads started on first
// demand and kept, idle, for later calls, since starting threads for every
// call would cost as much as a whole transform of a large signal. The pool
// is one object of this library, destroyed when the library is unloaded (or
// the process ends): its destructor wakes every helper and joins it, and as
// every call returns only after its helpers finished, the helpers are all
// idle by then.
//
// Several host threads may call at once: each call takes the helpers that
// are idle, starts new ones only while the pool holds fewer than the call
// asks for, and otherwise runs on fewer threads, which gives the same result.
#include <atomic>
#include <condition_variable>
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
  int pending = 0;  // helpers still on the job, guarded by the pool's mutex

  void work(int participant) {
    for (std::int64_t t; (t = next.fetch_add(1, std::memory_order_relaxed)) < tasks;)
      call(context, t, participant);
  }
};

class Pool {
 public:
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      for (auto& h : helpers_) h->wake.notify_one();
    }
    for (auto& h : helpers_) h->thread.join();
  }

  void run(int threads, Job& job) {
    std::vector<Helper*> taken;
    {
      std::unique_lock<std::mutex> lock(mutex_);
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
      for (std::size_t k = 0; k < taken.size(); ++k) {
        taken[k]->job = &job;
        taken[k]->participant = static_cast<int>(k) + 1;
        taken[k]->wake.notify_one();
      }
      job.pending = static_cast<int>(taken.size());
    }
    job.work(0);
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return job.pending == 0; });
  }

 private:
  struct Helper {
    std::thread thread;
    std::condition_variable wake;
    Job* job = nullptr;
    int participant = 0;
  };

  void serve(Helper& h) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      h.wake.wait(lock, [&] { return h.job != nullptr || stopping_; });
      if (h.job == nullptr) return;
      Job* job = h.job;
      const int participant = h.participant;
      lock.unlock();
      job->work(participant);
      lock.lock();
      h.job = nullptr;
      // The vector has room for every helper (reserved as each was started);
      // after this the helper touches the job no more.
      idle_.push_back(&h);
      if (--job->pending == 0) finished_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable finished_;
  std::vector<std::unique_ptr<Helper>> helpers_;
  std::vector<Helper*> idle_;
  bool stopping_ = false;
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
