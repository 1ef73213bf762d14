#pragma once
// A load or unload that completes on a later frame. Poll IsDone() (routines wait on it), or ask to
// be called back when it is done.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool IsDone() const { return done_; }
  bool failed() const { return done_ && !error_.empty(); }
  bool succeeded() const { return done_ && error_.empty(); }
  const std::string& error() const { return error_; }
  // Runs `fn` when the operation is done, at once if it already is.
  void OnCompleted(std::function<void()> fn) {
    if (done_) {
      fn();
    } else {
      callbacks_.push_back(std::move(fn));
    }
  }
  // Completes the operation (with an error when it failed) and runs the callbacks in order.
  void Finish(std::string error = {}) {
    if (done_) return;
    done_ = true;
    error_ = std::move(error);
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& c : callbacks) c();
  }

 private:
  bool done_ = false;
  std::string error_;
  std::vector<std::function<void()>> callbacks_;
};

// An asynchronous asset load; result() is set once it succeeded.
template <class T>
class LoadTask : public AsyncOperation {
 public:
  explicit LoadTask(std::string key) : key_(std::move(key)) {}
  const std::string& key() const { return key_; }
  const std::shared_ptr<T>& result() const { return result_; }
  void SetResult(std::shared_ptr<T> result) { result_ = std::move(result); }

 private:
  std::string key_;
  std::shared_ptr<T> result_;
};

}  // namespace Engine
