#include "cli/hit_lines.h"

#include "cli/hit_format.h"
#include "cli/hit_opener.h"
#include "cli/output_stream.h"
#include "platform/file_reader.h"
#include "search/listing_lines.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace qen {

namespace {

// What one thread reads hits with.
struct HitReaders {
    explicit HitReaders(const HitLinesRequest& request)
        : opener(request.directoryFd), matcher(request.term, request.matchCase)
    {
    }

    HitOpener opener;
    LineMatcher matcher;
};

// Appends the lines of one hit to text; returns 0 or the errno of what
// failed.
int appendLinesOf(const HitLinesRequest& request, HitReaders& readers, const std::string& hit, std::string& text)
{
    FileReader file;
    if (const int error = readers.opener.open(file, std::string_view(hit).substr(request.pathStart)); error != 0)
        return error;
    // Replaced by something that is not a listing since the search: nothing
    // to show, as the search would not have shown it.
    if (file.confirmRegular() != 0)
        return 0;
    return readers.matcher.forEachMatchingLine(file, [&](const MatchingLine& line) {
        appendHitLine(text, hit, line, request.term.size(), request.format);
    });
}

// Hits that one worker takes at a time, and what they give.
struct Chunk {
    std::string text;
    std::vector<std::pair<std::size_t, int>> failures; // hit index, errno
    std::atomic<bool> ready{false};
};

// Workers take chunks of hits in order and fill them; the calling thread
// writes the chunks in order as they become ready. A worker waits while it
// is a window of chunks ahead of the writer, so a slow reader keeps the
// memory bounded. Each side waits on one atomic of its own, so no lock is
// shared between them.
class ChunkedLines {
public:
    ChunkedLines(const HitLinesRequest& request, std::size_t chunkSize)
        : request_(request), chunkSize_(chunkSize),
          chunks_((request.hits.size() + chunkSize - 1) / chunkSize), window_(4 * std::size_t{request.threads})
    {
    }

    void run(OutputStream& out, const HitLinesFailure& failure)
    {
        std::vector<std::thread> workers;
        const unsigned threads = chunks_.size() > 1 && request_.threads > 1 ? request_.threads : 0;
        HitReaders readers(request_);
        for (unsigned i = 0; i < threads; ++i)
            workers.emplace_back([this] { work(); });
        for (std::size_t index = 0; index < chunks_.size(); ++index) {
            Chunk& chunk = chunks_[index];
            if (threads == 0)
                fill(index, readers);
            chunk.ready.wait(false, std::memory_order_acquire);
            out.write(chunk.text);
            for (const auto& [hit, error] : chunk.failures)
                failure(request_.hits[hit], error);
            chunk.text = std::string();
            if (out.error() != 0) {
                stopped_.store(true);
                written_.store(chunks_.size() + window_);
                written_.notify_all();
                break;
            }
            written_.store(index + 1);
            written_.notify_all();
        }
        for (auto& worker : workers)
            worker.join();
    }

private:
    void fill(std::size_t index, HitReaders& readers)
    {
        Chunk& chunk = chunks_[index];
        const std::size_t end = std::min(request_.hits.size(), (index + 1) * chunkSize_);
        for (std::size_t hit = index * chunkSize_; hit < end; ++hit)
            if (const int error = appendLinesOf(request_, readers, request_.hits[hit], chunk.text); error != 0)
                chunk.failures.emplace_back(hit, error);
        chunk.ready.store(true, std::memory_order_release);
        chunk.ready.notify_one();
    }

    void work()
    {
        HitReaders readers(request_);
        for (;;) {
            const std::size_t index = next_.fetch_add(1);
            if (index >= chunks_.size())
                return;
            for (std::size_t written = written_.load(); index >= written + window_; written = written_.load())
                written_.wait(written);
            if (stopped_.load())
                return;
            fill(index, readers);
        }
    }

    const HitLinesRequest& request_;
    const std::size_t chunkSize_;
    std::vector<Chunk> chunks_;
    const std::size_t window_;
    std::atomic<std::size_t> next_{0};    // the next chunk a worker takes
    std::atomic<std::size_t> written_{0}; // chunks the writer is done with
    std::atomic<bool> stopped_{false};
};

} // namespace

void writeHitLines(const HitLinesRequest& request, OutputStream& out, const HitLinesFailure& failure)
{
    if (request.hits.empty())
        return;
    // Small enough chunks that every thread gets several, large enough that
    // handing them out costs nothing beside reading the listings.
    const std::size_t perThread = request.hits.size() / (8 * std::size_t{std::max(request.threads, 1u)});
    ChunkedLines(request, std::clamp<std::size_t>(perThread, 1, 64)).run(out, failure);
}

} // namespace qen
