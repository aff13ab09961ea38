// Tests of layer filters: the expression parser and its verdicts, the lineweight and colour
// texts, names, nesting, layer groups, the generated filters and the filers' item lists.
#include "NyLyLayerFilterImpl.h"
#include "TablesTestSupport.h"
#include "TestFilers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A test DXF filer that also keeps object ids (group 330).
class IdDxfFiler : public TestDxfFiler
{
public:
  void wrObjectId(int code, const NyDbObjectId& id) override
  {
    groups.push_back({code, static_cast<NyInt32>(ids.size()), NyString()});
    ids.push_back(id);
  }
  NyDbObjectId rdObjectId() override { return ids.at(groups.at(current).number); }

  std::vector<NyDbObjectId> ids;
};

struct Terms
{
  NyArray<NyLyAndExpr*> list;
  ~Terms()
  {
    for (NyLyAndExpr* term : list)
      delete term;
  }
  // "PROPERTY value" of each relation, terms separated by " | ".
  std::string text() const
  {
    std::string result;
    for (NyLyAndExpr* term : list)
    {
      if (!result.empty()) result += " | ";
      bool first = true;
      for (NyLyRelExpr* relation : term->relExpressions())
      {
        if (!first) result += ", ";
        first = false;
        result += static_cast<const char*>(relation->property());
        result += " ";
        result += static_cast<const char*>(relation->value());
      }
    }
    return result;
  }
};

class NyLyLayerFilterTest : public TablesTest
{
protected:
  NyDbObjectId addLayer(const NyString& name)
  {
    return addRecord<NyDbLayerTableRecord>(db->getLayerTableId(), name);
  }
  NyDbLayerTableRecordPtr openLayer(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = id.safeOpenObject(mode);
    return NyDbLayerTableRecordPtr(NyDbLayerTableRecord::cast(object.get()));
  }
  template <class T> NySmartPtr<T> make()
  {
    NyRxObjectPtr object = T::desc()->create();
    return NySmartPtr<T>(object.get());
  }
  // The filter's verdict on the layer.
  bool accepts(const NyLyLayerFilter* filter, const NyDbObjectId& layerId)
  {
    NyDbLayerTableRecordPtr layer = openLayer(layerId);
    return filter->filter(layer.get());
  }
  NyLyLayerFilterPtr filterWith(const wchar_t* expression)
  {
    NyLyLayerFilterPtr filter = make<NyLyLayerFilter>();
    EXPECT_EQ(eOk, filter->setFilterExpression(expression))
        << static_cast<const char*>(NyString(expression));
    return filter;
  }
};
} // namespace

TEST_F(NyLyLayerFilterTest, AndBindsTighterThanOr)
{
  Terms terms;
  ASSERT_EQ(eOk,
            parseFilterExpression(L"NAME==\"A*\" OR NAME==\"B*\" AND COLOR==\"1\"", terms.list));
  EXPECT_EQ("NAME A* | NAME B*, COLOR 1", terms.text());

  Terms grouped;
  ASSERT_EQ(eOk, parseFilterExpression(L"(NAME==\"A*\" OR NAME==\"B*\") AND LOCKED==\"False\"",
                                       grouped.list));
  EXPECT_EQ("NAME A*, LOCKED False | NAME B*, LOCKED False", grouped.text());
  // Each term holds its own copy of the shared relation.
  EXPECT_NE(grouped.list[0]->relExpressions()[1], grouped.list[1]->relExpressions()[1]);
}

TEST_F(NyLyLayerFilterTest, ParserAcceptsAndRefuses)
{
  const struct
  {
    const wchar_t* text;
    bool valid;
    const char* parsed;
  } cases[] = {
      {L"NAME==\"a\" and NAME==\"b\"", true, "NAME a, NAME b"},
      {L"NAME==\"a\" Or NAME==\"b\"", true, "NAME a | NAME b"},
      {L"NAME == \"  value \"", true, "NAME value"},
      {L"NAME==\"value\"", true, "NAME value"},
      {L"NAME==\"a(b\"", true, "NAME a(b"},
      {L"(NAME==\"a)\")", true, "NAME a)"},
      {L"NAME==\"a\" NAME==\"b\"", false, ""},
      {L"NAME==\"a\" AND", false, ""},
      {L"(NAME==\"a\"", false, ""},
      {L"NAME==\"a", false, ""},
      {L"NAME==\"a\" OR (NAME==\"b\" AND)", false, ""},
  };
  for (const auto& c : cases)
  {
    Terms terms;
    const NyResult result = parseFilterExpression(c.text, terms.list);
    EXPECT_EQ(c.valid ? eOk : eInvalidInput, result) << static_cast<const char*>(NyString(c.text));
    EXPECT_EQ(c.parsed, terms.text()) << static_cast<const char*>(NyString(c.text));
  }
}

TEST_F(NyLyLayerFilterTest, RelationsAgainstLayers)
{
  const NyDbObjectId arch = addLayer(L"Arch");
  const NyDbObjectId wall = addLayer(L"Wall");
  {
    NyDbLayerTableRecordPtr layer = openLayer(wall, NyDb::kForWrite);
    layer->setIsLocked(true);
    layer->setColorIndex(1);
    layer->setLineWeight(NyDb::kLnWt020);
    layer->layerImpl()->m_inUse = false;
  }
  EXPECT_TRUE(accepts(filterWith(L"NAME==\"a*\"").get(), arch));
  EXPECT_FALSE(accepts(filterWith(L"NAME==\"a*\"").get(), wall));
  // An unknown or lower-case keyword selects every layer.
  EXPECT_TRUE(accepts(filterWith(L"name==\"zzz\"").get(), wall));
  EXPECT_TRUE(accepts(filterWith(L"LOCKED==\"True\"").get(), wall));
  EXPECT_FALSE(accepts(filterWith(L"LOCKED==\"True\"").get(), arch));
  EXPECT_TRUE(accepts(filterWith(L"COLOR==\"1\"").get(), wall));
  EXPECT_FALSE(accepts(filterWith(L"COLOR==\"red\"").get(), wall));
  EXPECT_TRUE(accepts(filterWith(L"LINEWEIGHT==\"0.2\"").get(), wall));
  EXPECT_TRUE(accepts(filterWith(L"LINEWEIGHT==\"0.20\"").get(), wall));
  EXPECT_TRUE(accepts(filterWith(L"LINEWEIGHT==\"default\"").get(), arch));
  EXPECT_TRUE(accepts(filterWith(L"USED==\"False\"").get(), wall));
  EXPECT_TRUE(accepts(filterWith(L"LINETYPE==\"Continuous\"").get(), wall));
  EXPECT_TRUE(accepts(filterWith(L"TRANSPARENCY==\"0\"").get(), wall));
  EXPECT_TRUE(
      accepts(filterWith(L"NAME==\"W*\" OR NAME==\"A*\" AND LOCKED==\"True\"").get(), wall));
  EXPECT_FALSE(
      accepts(filterWith(L"NAME==\"W*\" OR NAME==\"A*\" AND LOCKED==\"True\"").get(), arch));
  // Model space is active: every viewport keyword holds.
  EXPECT_TRUE(accepts(filterWith(L"VPFROZEN==\"True\"").get(), wall));
  EXPECT_TRUE(accepts(filterWith(L"VPANYTHING==\"x\"").get(), wall));
}

TEST_F(NyLyLayerFilterTest, LineweightAndColourTexts)
{
  const struct
  {
    int weight;
    const wchar_t* pattern;
    bool expected;
  } weights[] = {{20, L"0.2", true},       {20, L"0.20", true},      {0, L"0.00", true},
                 {100, L"1", true},        {-1, L"bylayer", true},   {-3, L"Default", true},
                 {30, L"0.30,0.35", true}, {35, L"0.30,0.35", true}, {40, L"0.30,0.35", false},
                 {33, L"", true},          {33, L"*", true},         {33, L"0.33", false}};
  for (const auto& c : weights)
    EXPECT_EQ(c.expected, lineweightMatches(NyLyRelExprImpl(c.pattern, L"LINEWEIGHT"), c.weight))
        << c.weight;

  NyCmColor color;
  EXPECT_EQ(NyString(L"BYLAYER"), colorFilterText(color));
  color.setColorIndex(1);
  EXPECT_EQ(NyString(L"1"), colorFilterText(color));
  color.setRGB(255, 0, 0);
  EXPECT_EQ(NyString(L"255,0,0"), colorFilterText(color));
  color.setColorMethod(NyCmEntityColor::kByBlock);
  EXPECT_EQ(NyString(L"BYBLOCK"), colorFilterText(color));
  color.setColorMethod(NyCmEntityColor::kNone);
  EXPECT_EQ(NyString(L"None"), colorFilterText(color));
}

TEST_F(NyLyLayerFilterTest, NamesAndExpressions)
{
  NyLyLayerFilterPtr filter = make<NyLyLayerFilter>();
  EXPECT_TRUE(filter->setName(L"Walls"));
  EXPECT_FALSE(filter->setName(L"Walls,Doors"));
  EXPECT_EQ(NyString(L"Walls"), filter->name());
  for (const wchar_t* bad : {L"a<b", L"a>b", L"a/b", L"a\\b", L"a\"b", L"a:b", L"a;b", L"a?b",
                             L"a*b", L"a|b", L"a=b", L"a`b"})
    EXPECT_FALSE(filter->setName(bad));
  EXPECT_TRUE(filter->setName(L""));

  EXPECT_EQ(eOk, filter->setFilterExpression(L"NAME==\"A*\""));
  EXPECT_EQ(eInvalidInput, filter->setFilterExpression(L"NAME==\"A*"));
  EXPECT_EQ(NyString(L"NAME==\"A*\""), filter->filterExpression());
  ASSERT_NE(nullptr, filter->filterExpressionTree());
  EXPECT_EQ(eOk, filter->setFilterExpression(L""));
  EXPECT_EQ(nullptr, filter->filterExpressionTree());
}

TEST_F(NyLyLayerFilterTest, GeneratedFiltersAndTraits)
{
  NySmartPtr<NyLyRootFilter> root = make<NyLyRootFilter>();
  NySmartPtr<NyLyInUseFilter> inUse = make<NyLyInUseFilter>();
  NyLyLayerGroupPtr group = make<NyLyLayerGroup>();
  NyLyLayerFilterPtr plain = make<NyLyLayerFilter>();
  EXPECT_EQ(NyString(L"All"), root->name());
  EXPECT_EQ(NyString(L"All Used Layers"), inUse->name());
  EXPECT_EQ(NyString(L"USED == \"TRUE\""), inUse->filterExpression());
  EXPECT_EQ(14, inUse->filterExpression().getLength());
  EXPECT_NE(nullptr, inUse->filterExpressionTree());

  for (NyLyLayerFilter* f : {plain.get(), static_cast<NyLyLayerFilter*>(group.get())})
  {
    EXPECT_TRUE(f->traitA());
    EXPECT_FALSE(f->traitB());
    EXPECT_FALSE(f->isGenerated());
    EXPECT_TRUE(f->traitC());
    EXPECT_TRUE(f->traitD());
    EXPECT_FALSE(f->traitE());
  }
  for (NyLyLayerFilter* f :
       {static_cast<NyLyLayerFilter*>(root.get()), static_cast<NyLyLayerFilter*>(inUse.get())})
  {
    EXPECT_FALSE(f->traitA());
    EXPECT_FALSE(f->traitB());
    EXPECT_TRUE(f->isGenerated());
    EXPECT_TRUE(f->traitC());
    EXPECT_FALSE(f->traitD());
    EXPECT_FALSE(f->traitE());
    EXPECT_FALSE(f->holdsLayerIds());
  }
  EXPECT_FALSE(plain->holdsLayerIds());
  EXPECT_TRUE(group->holdsLayerIds());
  EXPECT_TRUE(plain->isSameAs(plain.get()));
  EXPECT_FALSE(plain->isSameAs(group.get()));

  EXPECT_EQ(NyString(L"AcLyLayerFilter"), NyLyLayerFilter::desc()->name());
  EXPECT_EQ(NyString(L"AcLyLayerGroup"), NyLyLayerGroup::desc()->name());
  EXPECT_EQ(NyLyLayerFilter::desc(), NyLyRootFilter::desc()->myParent());
}

TEST_F(NyLyLayerFilterTest, NestedFiltersOnlyAcceptWhatTheirParentAccepts)
{
  const NyDbObjectId arch = addLayer(L"Arch");
  const NyDbObjectId wall = addLayer(L"Wall");
  {
    NyDbLayerTableRecordPtr layer = openLayer(wall, NyDb::kForWrite);
    layer->layerImpl()->m_inUse = false;
  }
  NyLyLayerFilterPtr parent = filterWith(L"NAME==\"W*\"");
  NyLyLayerFilterPtr child = filterWith(L"NAME==\"A*\"");
  NyLyLayerGroupPtr group = make<NyLyLayerGroup>();
  group->addLayerId(arch);
  group->addLayerId(wall);
  NySmartPtr<NyLyInUseFilter> inUse = make<NyLyInUseFilter>();
  NyLyLayerFilterPtr open = make<NyLyLayerFilter>();

  parent->addNested(child.get());
  parent->addNested(group.get());
  parent->addNested(inUse.get());
  parent->addNested(open.get());
  EXPECT_EQ(parent.get(), child->parent());
  EXPECT_EQ(4u, parent->nestedFilters().length());

  EXPECT_FALSE(accepts(child.get(), arch));
  EXPECT_FALSE(accepts(child.get(), wall));
  EXPECT_FALSE(accepts(group.get(), arch));
  EXPECT_TRUE(accepts(group.get(), wall));
  // The in-use filter ignores its parent.
  EXPECT_TRUE(accepts(inUse.get(), arch));
  EXPECT_FALSE(accepts(inUse.get(), wall));
  // No expression: whatever the parent accepts.
  EXPECT_TRUE(accepts(open.get(), wall));
  EXPECT_FALSE(accepts(open.get(), arch));

  group->removeLayerId(wall);
  EXPECT_FALSE(accepts(group.get(), wall));

  parent->removeNested(child.get());
  EXPECT_EQ(nullptr, child->parent());
  EXPECT_TRUE(accepts(child.get(), arch));
  // Removing a filter that is not nested still clears its parent link.
  NyLyLayerFilterPtr other = make<NyLyLayerFilter>();
  open->addNested(other.get());
  parent->removeNested(other.get());
  EXPECT_EQ(nullptr, other->parent());
  EXPECT_EQ(1u, open->nestedFilters().length());
}

TEST_F(NyLyLayerFilterTest, ItemLists)
{
  const NyDbObjectId a = addLayer(L"A");
  const NyDbObjectId b = addLayer(L"B");
  const NyDbObjectId c = addLayer(L"C");
  NyLyLayerGroupPtr group = make<NyLyLayerGroup>();
  group->setName(L"Team");
  group->setFilterExpression(L"NAME==\"x\"");
  group->addLayerId(a);
  group->addLayerId(b);
  group->addLayerId(c);
  IdDxfFiler filer;
  group->writeTo(&filer);
  std::vector<int> codes;
  for (const auto& g : filer.groups)
    codes.push_back(g.code);
  EXPECT_EQ((std::vector<int>{90, 300, 330, 330, 330}), codes);

  // An unexpected item in the middle is skipped.
  filer.groups.insert(filer.groups.begin() + 3, {1, 0, NyString(L"stray")});
  filer.restart();
  NyLyLayerGroupPtr copy = make<NyLyLayerGroup>();
  EXPECT_EQ(eOk, copy->readFrom(&filer));
  EXPECT_EQ(NyString(L"Team"), copy->name());
  ASSERT_EQ(3u, copy->layerIds().length());
  EXPECT_EQ(b, copy->layerIds()[1]);

  NyLyLayerFilterPtr filter = filterWith(L"NAME==\"W*\"");
  filter->setName(L"Walls");
  IdDxfFiler plainFiler;
  filter->writeTo(&plainFiler);
  ASSERT_EQ(3u, plainFiler.groups.size());
  EXPECT_EQ(301, plainFiler.groups[2].code);
  plainFiler.groups.push_back({301, 0, NyString(L"NAME==\"broken")});
  plainFiler.restart();
  NyLyLayerFilterPtr read = make<NyLyLayerFilter>();
  EXPECT_EQ(eOk, read->readFrom(&plainFiler));
  EXPECT_EQ(NyString(L"Walls"), read->name());
  // The broken second expression is not reported and leaves the first.
  EXPECT_EQ(NyString(L"NAME==\"W*\""), read->filterExpression());
}

TEST_F(NyLyLayerFilterTest, LegacyClauses)
{
  EXPECT_EQ(NyString(), legacyPatternClause(L"", L"NAME=="));
  EXPECT_EQ(NyString(), legacyPatternClause(L"*", L"NAME=="));
  EXPECT_EQ(NyString(L"NAME==\"A*\""), legacyPatternClause(L"A*", L"NAME=="));
  EXPECT_EQ(NyString(L"(NAME==\"A*\" OR NAME==\"B*\")"), legacyPatternClause(L"A*,,B*", L"NAME=="));
  EXPECT_EQ(NyString(L"NAME==\"A\""), legacyPatternClause(L"\"A\"", L"NAME=="));
  EXPECT_EQ(NyString(L"NAME=='A"), legacyPatternClause(L"'A", L"NAME=="));

  EXPECT_EQ(NyString(L"OFF==\"False\" AND FROZEN==\"True\""), legacyStateClauses(0x5));
  EXPECT_EQ(NyString(L"OFF==\"True\" AND FROZEN==\"True\""), legacyStateClauses(0x7));
  EXPECT_EQ(NyString(), legacyStateClauses(0x8));
  EXPECT_EQ(NyString(L"LOCKED==\"False\" AND PLOTTABLE==\"True\""), legacyStateClauses(0x700));

  NyString expression;
  appendAndClause(expression, L"");
  EXPECT_TRUE(expression.isEmpty());
  appendAndClause(expression, L"A");
  appendAndClause(expression, L"B");
  EXPECT_EQ(NyString(L"A AND B"), expression);
}

TEST_F(NyLyLayerFilterTest, LegacyRecords)
{
  NySmartPtr<NyLyRootFilter> root = make<NyLyRootFilter>();
  const auto record = [](std::vector<TestDxfFiler::Group> groups)
  {
    auto filer = std::make_unique<IdDxfFiler>();
    filer->groups = groups;
    return filer;
  };
  // Every pattern "*" and no flags: a filter without expression.
  auto open = record({{1, 0, L"Open"},
                      {1, 0, L"*"},
                      {1, 0, L"*"},
                      {1, 0, L"*"},
                      {70, 0, L""},
                      {1, 0, L"*"},
                      {1, 0, L"*"}});
  EXPECT_TRUE(convertLegacyLayerFilterRecord(open.get(), root.get()));
  ASSERT_EQ(1u, root->nestedFilters().length());
  EXPECT_EQ(NyString(L"Open"), root->nestedFilters()[0]->name());
  EXPECT_TRUE(root->nestedFilters()[0]->filterExpression().isEmpty());

  auto full = record({{1, 0, L"Thin"},
                      {1, 0, L"W*"},
                      {1, 0, L"1"},
                      {1, 0, L"*"},
                      {70, 0x5, L""},
                      {1, 0, L"0.25 mm"},
                      {1, 0, L""},
                      {1, 0, L"ignored"}});
  EXPECT_TRUE(convertLegacyLayerFilterRecord(full.get(), root.get()));
  ASSERT_EQ(2u, root->nestedFilters().length());
  EXPECT_EQ(NyString(L"NAME==\"W*\" AND COLOR==\"1\" AND OFF==\"False\" AND FROZEN==\"True\" AND "
                     L"LINEWEIGHT==\"0.25\""),
            root->nestedFilters()[1]->filterExpression());

  // A missing plot style item gives no filter; so does an apostrophe piece with no quote after.
  auto shortRecord = record(
      {{1, 0, L"Short"}, {1, 0, L"*"}, {1, 0, L"*"}, {1, 0, L"*"}, {70, 0, L""}, {1, 0, L"*"}});
  EXPECT_FALSE(convertLegacyLayerFilterRecord(shortRecord.get(), root.get()));
  auto apostrophe = record({{1, 0, L"Quote"},
                            {1, 0, L"'A"},
                            {1, 0, L"*"},
                            {1, 0, L"*"},
                            {70, 0, L""},
                            {1, 0, L"*"},
                            {1, 0, L"*"}});
  EXPECT_FALSE(convertLegacyLayerFilterRecord(apostrophe.get(), root.get()));
  // A refused name leaves the filter unnamed.
  auto badName = record({{1, 0, L"a,b"},
                         {1, 0, L"A"},
                         {1, 0, L"*"},
                         {1, 0, L"*"},
                         {70, 0, L""},
                         {1, 0, L"*"},
                         {1, 0, L"*"}});
  EXPECT_TRUE(convertLegacyLayerFilterRecord(badName.get(), root.get()));
  ASSERT_EQ(3u, root->nestedFilters().length());
  EXPECT_TRUE(root->nestedFilters()[2]->name().isEmpty());
}
