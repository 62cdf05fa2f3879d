#include "app/records/DataCenter/TableLoader.h"

#include "app/records/DataCenter/TableReader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace app {

namespace {

constexpr std::size_t kNone = ~std::size_t{0};

// One data file: its text, the plans it gives, and what parsing and indexing it gave.
struct FileJob {
  std::string file;
  std::string path;
  std::optional<std::string> text;
  std::vector<const IndexPlan*> plans;
  std::shared_ptr<const Table> table;
  std::vector<TableIndex> indexes;                 // one per plan
  std::vector<std::vector<std::string>> warnings;  // one per plan
  std::string error;
};

// The distinct files of the plans in the order the plans first name them.
std::vector<FileJob> jobsOf(const std::vector<IndexPlan>& plans, std::string_view pathPrefix) {
  std::vector<FileJob> jobs;
  std::map<std::string_view, std::size_t> byFile;
  for (const IndexPlan& plan : plans) {
    auto [it, fresh] = byFile.emplace(plan.file, jobs.size());
    if (fresh) {
      FileJob& job = jobs.emplace_back();
      job.file = std::string(plan.file);
      job.path = std::string(pathPrefix) + job.file + ".json";
    }
    jobs[it->second].plans.push_back(&plan);
  }
  return jobs;
}

TableIndex indexOf(const IndexPlan& plan, const std::shared_ptr<const Table>& table,
                   std::vector<std::string>* warnings) {
  switch (plan.kind) {
    case TableIndex::Kind::AsStored:
    case TableIndex::Kind::ByColumn: return TableIndex::byColumn(table, plan.column, plan.kind, warnings);
    case TableIndex::Kind::ListPerKey: return TableIndex::listPerKey(table, plan.column);
    case TableIndex::Kind::ListPerTypeAndId: return TableIndex::listPerTypeAndId(table, plan.column, plan.second);
    case TableIndex::Kind::DoubleKey: return TableIndex::doubleKey(table, plan.column, plan.second, warnings);
  }
  return {};
}

// Parses one read text and builds its indexes; every failure ends up in job.error.
void runJob(FileJob& job, std::optional<TableReader>& reader) {
  std::string text = std::move(*job.text);
  job.text.reset();
  try {
    if (!reader) reader.emplace();
    job.table = reader->parse(job.file, text);
  } catch (const TableError& e) {
    job.error = e.what();
    return;
  } catch (const std::exception& e) {
    job.error = "table " + job.file + ": " + e.what();
    return;
  } catch (...) {
    job.error = "table " + job.file + ": unknown error";
    return;
  }
  std::string().swap(text);  // the table holds what it needs; free the text before indexing
  try {
    job.warnings.resize(job.plans.size());
    for (std::size_t i = 0; i < job.plans.size(); ++i) {
      job.indexes.push_back(indexOf(*job.plans[i], job.table, &job.warnings[i]));
    }
  } catch (const std::exception& e) {
    job.error = "table " + job.file + ": indexing failed: " + e.what();
  } catch (...) {
    job.error = "table " + job.file + ": indexing failed";
  }
}

// Hands the jobs to the workers as the calling thread reads their texts. A job is taken once
// its text is read; after a failure, jobs later in the plan are skipped, since only the first
// failure in plan order is reported.
class JobBoard {
 public:
  explicit JobBoard(std::vector<FileJob>& jobs) : jobs_(jobs) {}

  // The reading side: the first `count` jobs have their texts; `over` once no more will come.
  void publish(std::size_t count, bool over) {
    {
      std::lock_guard lock(mutex_);
      read_ = count;
      over_ = over;
    }
    readable_.notify_all();
  }

  // The working side: takes jobs until none is left. Throws nothing.
  void work() {
    std::optional<TableReader> reader;  // made by the first job, so that its failure is that job's error
    for (std::size_t i = next_.fetch_add(1); waitForText(i); i = next_.fetch_add(1)) {
      if (i > firstFailure_.load()) {
        jobs_[i].text.reset();
        continue;
      }
      runJob(jobs_[i], reader);
      if (!jobs_[i].error.empty()) lowerFailure(i);
    }
  }

 private:
  // False when job i will never have a text.
  bool waitForText(std::size_t i) {
    std::unique_lock lock(mutex_);
    readable_.wait(lock, [&] { return i < read_ || over_; });
    return i < read_;
  }
  void lowerFailure(std::size_t i) {
    std::size_t seen = firstFailure_.load();
    while (i < seen && !firstFailure_.compare_exchange_weak(seen, i)) {
    }
  }

  std::vector<FileJob>& jobs_;
  std::mutex mutex_;
  std::condition_variable readable_;
  std::size_t read_ = 0;
  bool over_ = false;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> firstFailure_{kNone};
};

// Reads the texts in plan order up to the first missing file; gives the place of that file
// (the job count when none is missing).
std::size_t readTexts(std::vector<FileJob>& jobs, const TableSource& source, JobBoard& board) {
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    try {
      jobs[i].text = source(jobs[i].path);
    } catch (...) {
      board.publish(i, true);
      throw;
    }
    if (!jobs[i].text) {
      board.publish(i, true);
      return i;
    }
    board.publish(i + 1, i + 1 == jobs.size());
  }
  board.publish(jobs.size(), true);
  return jobs.size();
}

// Starts up to `count` helpers; fewer when the system gives no more threads.
std::vector<std::thread> startHelpers(unsigned count, JobBoard& board) {
  std::vector<std::thread> helpers;
  try {
    helpers.reserve(count);
    for (unsigned i = 0; i < count; ++i) helpers.emplace_back([&board] { board.work(); });
  } catch (...) {
    // The threads there are, the calling thread included, do the work.
  }
  return helpers;
}

}  // namespace

unsigned defaultTableWorkers() {
  // More than a few workers gain little: parsing and filing are bound by memory.
  return std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
}

LoadedTables loadTables(const std::vector<IndexPlan>& plans, const TableSource& source, std::string_view pathPrefix,
                        unsigned workers) {
  std::vector<FileJob> jobs = jobsOf(plans, pathPrefix);
  JobBoard board(jobs);
  // The calling thread is one of the workers.
  const std::size_t helperCount = std::min<std::size_t>(std::max(workers, 1u), jobs.size()) - (jobs.empty() ? 0 : 1);
  std::vector<std::thread> helpers = startHelpers(static_cast<unsigned>(helperCount), board);
  std::size_t missing = jobs.size();
  std::exception_ptr sourceFailure;
  try {
    missing = readTexts(jobs, source, board);
  } catch (...) {
    sourceFailure = std::current_exception();
  }
  board.work();
  for (auto& helper : helpers) helper.join();
  if (sourceFailure) std::rethrow_exception(sourceFailure);

  LoadedTables out;
  for (std::size_t i = 0; i < missing; ++i) {
    if (!jobs[i].error.empty()) {
      out.error = std::move(jobs[i].error);
      out.refusedPath = jobs[i].path;
      return out;
    }
  }
  if (missing < jobs.size()) {
    out.error = "table " + jobs[missing].file + ": data file " + jobs[missing].path + " not found";
    return out;
  }
  // Indexes and warnings in plan order, as a load one file after another gives them.
  std::map<const IndexPlan*, std::pair<FileJob*, std::size_t>> placeOf;
  for (FileJob& job : jobs) {
    for (std::size_t k = 0; k < job.plans.size(); ++k) placeOf[job.plans[k]] = {&job, k};
    out.tables.emplace(job.file, job.table);
  }
  for (const IndexPlan& plan : plans) {
    auto [job, k] = placeOf.at(&plan);
    out.indexes.emplace(std::string(plan.field), std::move(job->indexes[k]));
    for (auto& warning : job->warnings[k]) out.warnings.push_back(std::move(warning));
  }
  return out;
}

}  // namespace app
