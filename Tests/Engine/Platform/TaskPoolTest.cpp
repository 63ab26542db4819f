#include "Engine/Platform/TaskPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

#include "Engine/Base/Ref.h"
#include "Engine/Core/MainQueue.h"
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

// Counts are kept by the main thread alone: a task that holds a counted object, as a scene's size check holds its
// scene, lets it go on the main thread, with or without a completion, so that the worker never counts it down
// while the main thread counts the same object. A detached task (memory handed over to be freed) is let go on the
// worker and posts nothing back.
TEST(TaskPool, WhatATaskHoldsIsLetGoOnTheMainThreadUnlessItIsDetached) {
    enum Where { NOT_YET, MAIN, WORKER };
    struct Held : engine::Ref {
        Held(std::atomic<int>& where, std::thread::id main) : where(where), main(main) {}
        ~Held() override { where = std::this_thread::get_id() == main ? MAIN : WORKER; }
        std::atomic<int>& where;
        std::thread::id main;
    };
    enum Kind { WITH_COMPLETION, WITHOUT, DETACHED };
    for (Kind kind : {WITH_COMPLETION, WITHOUT, DETACHED}) {
        TaskPool pool;
        std::atomic<int> where{NOT_YET};
        Held* held = new Held(where, std::this_thread::get_id());
        bool completed = false;
        std::function<void()> done;
        if (kind == WITH_COMPLETION) done = [&] { completed = true; };
        const size_t posted = engine::MainQueue::pendingCount();
        if (kind == DETACHED) {
            pool.enqueueDetached([keep = engine::RefPtr<Held>(held)] {});
        } else {
            pool.enqueue([keep = engine::RefPtr<Held>(held)] {}, done);
        }
        held->release();  // the task's hold is the last one
        if (kind == DETACHED) {
            while (pool.pendingCount() > 0) std::this_thread::yield();
            EXPECT_EQ(where, WORKER);
            EXPECT_EQ(engine::MainQueue::pendingCount(), posted) << "nothing posted back";
            continue;
        }
        ASSERT_TRUE(testing_support::runMainQueueUntil([&] { return where != NOT_YET && pool.pendingCount() == 0; }))
            << kind;
        EXPECT_EQ(where, MAIN) << kind;
        EXPECT_EQ(completed, kind == WITH_COMPLETION);
    }
}
