#include "engine/render/ImageSaveQueue.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/JpegWriter.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {
namespace {

std::atomic<bool> synchronousSaves{true};
// A program built without threads (a browser page without shared memory) cannot start the worker.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
std::atomic<bool> savesOnCallingThread{true};
#else
std::atomic<bool> savesOnCallingThread{false};
#endif

struct SaveJob {
    Image image;
    std::string path;
    int quality = 90;
    bool synchronous = true;
    // Written by the worker under `mutex`.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool ok = false;
};

// Encodes and writes the job's picture, then marks it done.
void write(SaveJob& job) {
    std::string error;
    bool ok = JpegWriter::save(job.image, job.path, job.quality, error);
    if (!ok) logWarning("cannot save " + job.path + ": " + error);
    job.image = Image(); // the pixels are not needed any more
    {
        std::lock_guard<std::mutex> lock(job.mutex);
        job.ok = ok;
        job.done = true;
    }
    job.finished.notify_all();
}

// The one worker thread, started on the first save and joined at exit after finishing its queue.
class SaveWorker {
public:
    static SaveWorker& instance() {
        static SaveWorker worker;
        return worker;
    }

    void enqueue(std::shared_ptr<SaveJob> job) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        queue_.push_back(std::move(job));
        ++pending_;
        wake_.notify_all();
    }

    void waitUntilIdle() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return pending_ == 0; });
    }

    ~SaveWorker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            wake_.notify_all();
        }
        if (thread_.joinable()) thread_.join();
    }

private:
    void run() {
        for (;;) {
            std::shared_ptr<SaveJob> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) return; // stopping, and nothing left to write
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            write(*job);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                --pending_;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<SaveJob>> queue_;
    size_t pending_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

// Runs on the engine's thread once a frame until the job is done. Only the engine's thread touches
// the engine: the worker just marks the job, so an engine destroyed meanwhile drops the task and the
// worker is none the wiser.
void deliverWhenDone(std::shared_ptr<SaveJob> job, ImageSaveQueue::Completion done) {
    bool finished;
    bool ok;
    {
        std::unique_lock<std::mutex> lock(job->mutex);
        if (job->synchronous) job->finished.wait(lock, [&] { return job->done; });
        finished = job->done;
        ok = job->ok;
    }
    if (!finished) {
        Engine::current().postToEngineThread(
            [job = std::move(job), done = std::move(done)]() mutable { deliverWhenDone(std::move(job), std::move(done)); });
        return;
    }
    if (done) done(ok, job->path);
}

} // namespace

void ImageSaveQueue::saveJpeg(Image image, std::string fullPath, int quality, Completion done) {
    auto job = std::make_shared<SaveJob>();
    job->image = std::move(image);
    job->path = std::move(fullPath);
    job->quality = quality;
    job->synchronous = synchronousSaves;
    if (savesOnCallingThread) write(*job);
    else SaveWorker::instance().enqueue(job);
    Engine::current().postToEngineThread(
        [job = std::move(job), done = std::move(done)]() mutable { deliverWhenDone(std::move(job), std::move(done)); });
}

void ImageSaveQueue::setSynchronous(bool synchronous) { synchronousSaves = synchronous; }
bool ImageSaveQueue::isSynchronous() { return synchronousSaves; }
void ImageSaveQueue::setOnCallingThread(bool onCallingThread) { savesOnCallingThread = onCallingThread; }
void ImageSaveQueue::waitUntilIdle() { SaveWorker::instance().waitUntilIdle(); }

} // namespace engine
