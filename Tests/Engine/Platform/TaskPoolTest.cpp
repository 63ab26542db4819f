#include "Engine/Platform/TaskPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "Engine/Platform/LogCapture.h"
#include "Engine/Platform/MainQueueWait.h"

using engine::TaskPool;

TEST(TaskPool, RunsTasksInOrderOnOneWorkerAndCompletesOnTheMainThread) {
    TaskPool pool;
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> ran;  // written by the worker only, read after the completions
    std::atomic<int> finished{0};
    std::vector<int> completed;
    std::thread::id workerThread;
    for (int i = 0; i < 5; ++i) {
        pool.enqueue(
            [&, i] {
                if (i == 0) workerThread = std::this_thread::get_id();
                EXPECT_EQ(workerThread, std::this_thread::get_id());
                ran.push_back(i);
                finished.fetch_add(1);
            },
            [&, i] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                // A completion never comes before its own task has finished.
                EXPECT_GT(finished.load(), i);
                completed.push_back(i);
            });
    }
    pool.enqueue([] {});  // no completion
    ASSERT_TRUE(testing_support::runMainQueueUntil([&] { return completed.size() == 5 && pool.pendingCount() == 0; }));
    EXPECT_NE(workerThread, mainThread);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(completed, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(TaskPool, ATaskThatThrowsStillCompletes) {
    TaskPool pool;
    testing_support::LogCapture log;
    bool done = false;
    pool.enqueue([] { throw std::runtime_error("disk gone"); }, [&] { done = true; });
    ASSERT_TRUE(testing_support::runMainQueueUntil([&] { return done; }));
    EXPECT_EQ(log.countContaining("disk gone"), 1u);
}
