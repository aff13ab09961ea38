// Tests of the runtime dictionary: stable ids, reuse of erased ids, key order, case rules,
// null values, iterators and the lock held by an iterator.
#include "NyRxDictionary.h"

#include "NyError.h"
#include "NyRxDictionaryImpl.h"
#include "NyThreadsCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A plain counted object that says whether it is still alive.
class Value : public NyRxObject
{
public:
  explicit Value(int n, std::atomic<int>* alive = nullptr) : number(n), m_pAlive(alive)
  {
    if (m_pAlive) ++*m_pAlive;
  }
  ~Value() override
  {
    if (m_pAlive) --*m_pAlive;
  }
  int number;

private:
  std::atomic<int>* m_pAlive;
};

NyRxObjectPtr makeValue(int n, std::atomic<int>* alive = nullptr)
{
  return NyRxObjectImpl<Value, NyRxObject>::createObject(n, alive);
}

int numberOf(const NyRxObjectPtr& object)
{
  return object.isNull() ? -1 : static_cast<Value*>(object.get())->number;
}

std::string narrow(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}

struct Entry
{
  std::string key;
  NyUInt32 id;
  int number;
  bool operator==(const Entry& o) const { return key == o.key && id == o.id && number == o.number; }
};

std::ostream& operator<<(std::ostream& out, const Entry& e)
{
  return out << "{" << e.key << ", id " << e.id << ", " << e.number << "}";
}

std::vector<Entry> walk(NyRxDictionary* dictionary, int type)
{
  std::vector<Entry> entries;
  NyRxDictionaryIteratorPtr it = dictionary->newIterator(type);
  for (; !it->done(); it->next())
    entries.push_back({narrow(it->getKey()), it->id(), numberOf(it->object())});
  return entries;
}

// Puts b, a, c (values 1, 2, 3) into a new dictionary.
NyRxDictionaryPtr bac(bool caseSensitive = true)
{
  NyRxDictionaryPtr dictionary =
      caseSensitive ? nyRxNewDictionary() : nyRxNewCaseInsensitiveDictionary();
  dictionary->putAt(L"b", makeValue(1));
  dictionary->putAt(L"a", makeValue(2));
  dictionary->putAt(L"c", makeValue(3));
  return dictionary;
}
} // namespace

TEST(NyRxDictionaryTest, IdsFollowInsertionAndWalksFollowKeyOrIdOrder)
{
  NyRxDictionaryPtr dictionary = bac();
  EXPECT_EQ(dictionary->idAt(L"b"), 0u);
  EXPECT_EQ(dictionary->idAt(L"a"), 1u);
  EXPECT_EQ(dictionary->idAt(L"c"), 2u);
  EXPECT_EQ(walk(dictionary, NyRx::kDictSorted),
            (std::vector<Entry>{{"a", 1, 2}, {"b", 0, 1}, {"c", 2, 3}}));
  EXPECT_EQ(walk(dictionary, NyRx::kDictCollated),
            (std::vector<Entry>{{"b", 0, 1}, {"a", 1, 2}, {"c", 2, 3}}));
  EXPECT_EQ(walk(dictionary, NyRx::kDictReversed),
            (std::vector<Entry>{{"c", 2, 3}, {"a", 1, 2}, {"b", 0, 1}}));
  EXPECT_TRUE(dictionary->newIterator(3).isNull());
}

TEST(NyRxDictionaryTest, ErasedIdsAreReusedMostRecentFirst)
{
  NyRxDictionaryPtr dictionary = bac();
  EXPECT_EQ(dictionary->numEntries(), 3u);
  EXPECT_EQ(numberOf(dictionary->remove(L"a")), 2);
  EXPECT_EQ(dictionary->numEntries(), 2u);
  EXPECT_EQ(narrow(dictionary->keyAt(1)), "a") << "an erased entry keeps its key";
  EXPECT_FALSE(dictionary->has(1u));
  EXPECT_TRUE(dictionary->getAt(1u).isNull());

  NyUInt32 id = 99;
  dictionary->putAt(L"d", makeValue(4), &id);
  EXPECT_EQ(id, 1u);
  EXPECT_EQ(dictionary->numEntries(), 3u);

  // Two erasures: the later one is reused first.
  dictionary->remove(L"b"); // id 0
  dictionary->remove(L"d"); // id 1
  dictionary->putAt(L"x", makeValue(5), &id);
  EXPECT_EQ(id, 1u);
  dictionary->putAt(L"y", makeValue(6), &id);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(walk(dictionary, NyRx::kDictSorted),
            (std::vector<Entry>{{"c", 2, 3}, {"x", 1, 5}, {"y", 0, 6}}));
}

TEST(NyRxDictionaryTest, RemovingTheHighestIdShortensTheItems)
{
  NyRxDictionaryPtr dictionary = bac();
  EXPECT_EQ(numberOf(dictionary->remove(2u)), 3);
  EXPECT_THROW(dictionary->keyAt(2), NyError_InvalidIndex);
  NyUInt32 id = 99;
  dictionary->putAt(L"z", makeValue(7), &id);
  EXPECT_EQ(id, 2u);
  EXPECT_EQ(dictionary->numEntries(), 3u);
}

TEST(NyRxDictionaryTest, PutOfAnExistingKeyKeepsIdAndFirstKey)
{
  NyRxDictionaryPtr dictionary = bac(false);
  NyUInt32 id = 99;
  NyRxObjectPtr previous = dictionary->putAt(L"B", makeValue(10), &id);
  EXPECT_EQ(numberOf(previous), 1);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(narrow(dictionary->keyAt(0)), "b");
  EXPECT_EQ(numberOf(dictionary->getAt(L"b")), 10);
  EXPECT_EQ(dictionary->numEntries(), 3u);
}

TEST(NyRxDictionaryTest, CaseRules)
{
  struct Case
  {
    bool caseSensitive;
    const wchar_t* key;
    bool found;
  } cases[] = {{true, L"a", true},  {true, L"A", false}, {true, L"C", false},
               {false, L"a", true}, {false, L"A", true}, {false, L"C", true}};
  for (const Case& c : cases)
  {
    NyRxDictionaryPtr dictionary = bac(c.caseSensitive);
    EXPECT_EQ(dictionary->isCaseSensitive(), c.caseSensitive);
    EXPECT_EQ(dictionary->has(c.key), c.found)
        << "key " << narrow(c.key) << " case-sensitive " << c.caseSensitive;
    EXPECT_EQ(dictionary->getAt(c.key).isNull(), !c.found) << narrow(c.key);
  }
}

TEST(NyRxDictionaryTest, NullValuesAreKeptButSkipped)
{
  NyRxDictionaryPtr dictionary = bac();
  NyUInt32 id = 99;
  dictionary->putAt(L"n", nullptr, &id);
  EXPECT_EQ(id, 3u);
  EXPECT_TRUE(dictionary->has(L"n"));
  EXPECT_FALSE(dictionary->has(3u));
  EXPECT_EQ(dictionary->numEntries(), 4u);
  EXPECT_EQ(walk(dictionary, NyRx::kDictSorted).size(), 3u);
  EXPECT_EQ(walk(dictionary, NyRx::kDictCollated).size(), 3u);
  EXPECT_EQ(walk(dictionary, NyRx::kDictReversed).size(), 3u);
}

TEST(NyRxDictionaryTest, BadIdsAndAbsentKeys)
{
  NyRxDictionaryPtr dictionary = bac();
  EXPECT_EQ(dictionary->idAt(L"q"), 0xFFFFFFFFu);
  EXPECT_TRUE(dictionary->getAt(99u).isNull());
  EXPECT_TRUE(dictionary->remove(L"q").isNull());
  EXPECT_TRUE(dictionary->remove(99u).isNull());
  EXPECT_FALSE(dictionary->resetKey(99, L"q"));
  try
  {
    dictionary->putAt(99u, makeValue(1));
    FAIL() << "putAt of a bad id must throw";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eKeyNotFound);
  }
  // The lock was given back: the dictionary still works.
  EXPECT_TRUE(dictionary->has(L"a"));
}

TEST(NyRxDictionaryTest, PutByIdReplacesOnlyLiveEntries)
{
  NyRxDictionaryPtr dictionary = bac();
  EXPECT_EQ(numberOf(dictionary->putAt(1u, makeValue(20))), 2);
  EXPECT_EQ(numberOf(dictionary->getAt(L"a")), 20);
  // An erased id is on the free list; filling it would give one id to two keys later.
  dictionary->remove(L"a");
  EXPECT_THROW(dictionary->putAt(1u, makeValue(21)), NyError);
  NyUInt32 id = 99;
  dictionary->putAt(L"e", makeValue(22), &id);
  EXPECT_EQ(id, 1u);
  EXPECT_EQ(dictionary->numEntries(), 3u);
}

TEST(NyRxDictionaryTest, ResetKeyResortsAndRemoveByIdTakesThatEntry)
{
  NyRxDictionaryPtr dictionary = bac();
  EXPECT_TRUE(dictionary->resetKey(0, L"z")); // b -> z
  EXPECT_EQ(walk(dictionary, NyRx::kDictSorted),
            (std::vector<Entry>{{"a", 1, 2}, {"c", 2, 3}, {"z", 0, 1}}));
  EXPECT_EQ(numberOf(dictionary->getAt(L"z")), 1);
  EXPECT_FALSE(dictionary->has(L"b"));

  // Two entries with one key after a renaming: removing by id takes the one named.
  dictionary->resetKey(2, L"a");
  EXPECT_EQ(numberOf(dictionary->remove(2u)), 3);
  EXPECT_EQ(numberOf(dictionary->getAt(L"a")), 2);
  EXPECT_EQ(dictionary->numEntries(), 2u);
}

TEST(NyRxDictionaryTest, ValuesAreCountedByTheDictionary)
{
  std::atomic<int> alive{0};
  {
    NyRxDictionaryPtr dictionary = nyRxNewDictionary();
    dictionary->putAt(L"a", makeValue(1, &alive));
    dictionary->putAt(L"b", makeValue(2, &alive));
    dictionary->putAt(L"a", makeValue(3, &alive)); // releases the first value
    EXPECT_EQ(alive.load(), 2);
    dictionary->remove(L"b");
    EXPECT_EQ(alive.load(), 1);
  }
  EXPECT_EQ(alive.load(), 0);
}

TEST(NyRxDictionaryTest, IteratorKeepsTheDictionaryAlive)
{
  std::atomic<int> alive{0};
  NyRxDictionaryIteratorPtr it;
  {
    NyRxDictionaryPtr dictionary = nyRxNewDictionary();
    dictionary->putAt(L"a", makeValue(1, &alive));
    it = dictionary->newIterator();
  }
  EXPECT_EQ(alive.load(), 1);
  EXPECT_EQ(numberOf(it->object()), 1);
  EXPECT_FALSE(it->next());
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->object().isNull());
  it = nullptr;
  EXPECT_EQ(alive.load(), 0);
}

TEST(NyRxDictionaryTest, IteratorOfTheOwningThreadMayChangeTheDictionary)
{
  NyRxDictionaryPtr dictionary = bac();
  NyRxDictionaryIteratorPtr it = dictionary->newIterator(NyRx::kDictCollated);
  EXPECT_EQ(it->id(), 0u);
  dictionary->remove(L"a"); // same thread: the recursive lock lets it through
  EXPECT_TRUE(it->next());
  EXPECT_EQ(it->id(), 2u) << "the erased id 1 is skipped";
  EXPECT_FALSE(it->next());
}

namespace
{
// A putAt on another thread waits while this thread holds an iterator.
void expectIteratorBlocksWriter(NyRxDictionary* dictionary)
{
  std::atomic<bool> putDone{false};
  NyRxDictionaryIteratorPtr it = dictionary->newIterator();
  std::thread writer(
      [&]
      {
        dictionary->putAt(L"k", makeValue(1));
        putDone = true;
      });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(putDone.load()) << "putAt ran while another thread held an iterator";
  it = nullptr;
  writer.join();
  EXPECT_TRUE(putDone.load());
  EXPECT_TRUE(dictionary->has(L"k"));
}
} // namespace

TEST(NyRxDictionaryTest, IteratorOnOneThreadBlocksPutOnAnother)
{
  expectIteratorBlocksWriter(nyRxNewCaseInsensitiveDictionary());
}

TEST(NyRxDictionaryTest, ManyKeysStayFindable)
{
  NyRxDictionaryPtr dictionary = nyRxNewCaseInsensitiveDictionary();
  const int n = 500;
  for (int i = 0; i < n; ++i)
  {
    NyString key;
    key.format(L"key%03d", (i * 7919) % n);
    dictionary->putAt(key, makeValue(i));
  }
  for (int i = 0; i < n; i += 2)
  {
    NyString key;
    key.format(L"KEY%03d", (i * 7919) % n);
    ASSERT_EQ(numberOf(dictionary->remove(key)), i) << "remove #" << i;
  }
  EXPECT_EQ(dictionary->numEntries(), static_cast<NyUInt32>(n / 2));
  std::vector<Entry> sorted = walk(dictionary, NyRx::kDictSorted);
  ASSERT_EQ(sorted.size(), static_cast<size_t>(n / 2));
  for (size_t i = 1; i < sorted.size(); ++i)
    EXPECT_LT(sorted[i - 1].key, sorted[i].key);
}

TEST(NyRxDictionaryTest, OnDemandLockOfExactCaseDictionaryWorksWhileThreadsAreCounted)
{
  // The exact-case dictionary locks only while two or more threads are counted.
  nyThreadsCounter().increase();
  expectIteratorBlocksWriter(nyRxNewDictionary());
  nyThreadsCounter().decrease();
}
