// Tests of the fill descriptions: defaults, the filed byte format and its versions, equality,
// deep copies of pattern chains and class registration.
#include "Gi/NyGiFill.h"

#include "NyError.h"
#include "NyRxClass.h"

#include "NyRxRootScope.h"

#include <gtest/gtest.h>

#include <memory>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Little-endian record builder for hand-made buffers.
struct Bytes
{
  std::vector<NyUInt8> data;
  Bytes& byte(NyUInt8 b)
  {
    data.push_back(b);
    return *this;
  }
  Bytes& int32(NyInt32 v)
  {
    for (int i = 0; i < 4; ++i)
      data.push_back(static_cast<NyUInt8>(static_cast<NyUInt32>(v) >> (8 * i)));
    return *this;
  }
  Bytes& real(double d)
  {
    NyUInt64 bits;
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i)
      data.push_back(static_cast<NyUInt8>(bits >> (8 * i)));
    return *this;
  }
};

std::vector<NyUInt8> toVector(const NyBinaryData& buffer)
{
  return std::vector<NyUInt8>(buffer.getPtr(), buffer.getPtr() + buffer.length());
}

NyHatchPatternLine line(double angle, double px, double py, double ox, double oy,
                        std::vector<double> dashes)
{
  NyHatchPatternLine l;
  l.m_dLineAngle = angle;
  l.m_basePoint.set(px, py);
  l.m_patternOffset.set(ox, oy);
  for (double d : dashes)
    l.m_dashes.append(d);
  return l;
}

NyError errorOf(const std::function<void()>& action)
{
  try
  {
    action();
  }
  catch (const NyError& e)
  {
    return e;
  }
  return NyError(eOk);
}

class NyGiFillTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_rxRoot = std::make_unique<NyRxRootScope>();
    NyGiFill::rxInit();
    NyGiHatchPattern::rxInit();
    NyGiFillHatch::rxInit();
  }
  void TearDown() override
  {
    if (NyGiFillHatch::desc()) NyGiFillHatch::rxUninit();
    if (NyGiHatchPattern::desc()) NyGiHatchPattern::rxUninit();
    NyGiFill::rxUninit();
    m_rxRoot.reset();
  }

  static NyGiFillPtr newFill() { return NyGiFillPtr(NyGiFill::desc()->create().get()); }
  static NyGiHatchPatternPtr newPattern()
  {
    return NyGiHatchPatternPtr(NyGiHatchPattern::desc()->create().get());
  }
  static NyGiFillHatchPtr newFillHatch()
  {
    return NyGiFillHatchPtr(NyGiFillHatch::desc()->create().get());
  }

  // Sets every field of a pattern layer away from its default.
  static void configure(NyGiHatchPattern* p, double scale, NyUInt8 alpha,
                        std::vector<double> dashes)
  {
    NyHatchPattern lines;
    lines.append(line(0.5, 1, 2, 0.25, 3, dashes));
    lines.append(line(-1.25, 0, 0, 1, 1, {}));
    p->setPatternLines(lines);
    p->setPatternScale(scale);
    p->setLineWeight(35);
    NyCmEntityColor color;
    color.setColor(0xC3000005);
    p->setColor(color);
    p->setTransparency(NyCmTransparency(alpha));
    p->setFlags(0x11);
    p->setFillParameter(0.75);
  }
  static NyGiHatchPatternPtr layer(double scale, NyUInt8 alpha, std::vector<double> dashes)
  {
    NyGiHatchPatternPtr p = newPattern();
    configure(p, scale, alpha, dashes);
    return p;
  }

  static NyGiHatchPatternPtr twoLayers()
  {
    NyGiHatchPatternPtr head = layer(2.0, 128, {0.5, -0.25});
    head->setNextPattern(layer(3.0, 64, {1.0}));
    return head;
  }

  std::unique_ptr<NyRxRootScope> m_rxRoot;
};
} // namespace

TEST_F(NyGiFillTest, ClassesRegisterInAChainAndRefuseDoubleRegistration)
{
  EXPECT_EQ(0, NyGiFill::desc()->name().compare(L"NyGiFill"));
  EXPECT_EQ(0, NyGiHatchPattern::desc()->name().compare(L"NyGiHatchPattern"));
  EXPECT_EQ(0, NyGiFillHatch::desc()->name().compare(L"NyGiFillHatch"));
  EXPECT_EQ(NyRxObject::desc(), NyGiFill::desc()->parent());
  EXPECT_EQ(NyGiFill::desc(), NyGiHatchPattern::desc()->parent());
  EXPECT_EQ(NyGiHatchPattern::desc(), NyGiFillHatch::desc()->parent());
  EXPECT_EQ(eExtendedError, errorOf([] { NyGiHatchPattern::rxInit(); }).code());
  NyGiFillHatch::rxUninit();
  EXPECT_EQ(eNotInitializedYet, errorOf([] { NyGiFillHatch::rxUninit(); }).code());
}

TEST_F(NyGiFillTest, NewObjectsHoldTheirDefaults)
{
  NyGiFillHatchPtr hatch = newFillHatch();
  EXPECT_EQ(1, hatch->numRefs());
  EXPECT_EQ(0.0, hatch->fillParameter());
  EXPECT_EQ(0u, hatch->patternLines().length());
  EXPECT_EQ(1.0, hatch->patternScale());
  EXPECT_EQ(-1, hatch->lineWeight());
  EXPECT_EQ(0xC8000000u, hatch->color().color());
  EXPECT_EQ(0x020000FFu, hatch->transparency().serializeOut());
  EXPECT_EQ(nullptr, hatch->nextPattern());
  EXPECT_EQ(0u, hatch->flags());
  EXPECT_EQ(NyGiFillHatch::kStrokesNotGenerated, hatch->strokeState());
  EXPECT_FALSE(hatch->hasStrokes());
  EXPECT_EQ(1e20, hatch->extents().minPoint().x);
  EXPECT_EQ(-1e20, hatch->extents().maxPoint().z);
  EXPECT_EQ(1e-10, hatch->tolerance().equalVector());
  EXPECT_EQ(1e-10, hatch->tolerance().equalPoint());
  EXPECT_EQ(eInvalidInput, hatch->generationResult());
  EXPECT_FALSE(hatch->isDrawAsSolid() || hatch->isSolidFill() || hatch->isGradient() ||
               hatch->isStrokesSupplied() || hatch->drawFlag() || hatch->hasDatabase());
}

TEST_F(NyGiFillTest, DefaultHatchPatternWritesItsExactBytes)
{
  NyBinaryData buffer;
  newPattern()->saveTo(buffer);
  Bytes expected;
  expected.byte(4).int32(0).real(1.0).int32(-1).int32(static_cast<NyInt32>(0xC8000000u));
  expected.int32(255).byte(0).int32(0).byte(0).real(0.0);
  EXPECT_EQ(expected.data, toVector(buffer));

  NyBinaryData fillBuffer;
  NyGiFillPtr fill = newFill();
  fill->setFillParameter(-2.5);
  fill->saveTo(fillBuffer);
  EXPECT_EQ(Bytes().byte(0).real(-2.5).data, toVector(fillBuffer));
}

TEST_F(NyGiFillTest, ChainsRoundTripThroughTheBuffer)
{
  NyGiHatchPatternPtr source = twoLayers();
  NyBinaryData buffer;
  buffer.append(0xEE); // records are appended to what the buffer holds
  source->saveTo(buffer);

  NyGiHatchPatternPtr target = newPattern();
  const NyUInt8* cursor = buffer.getPtr() + 1;
  target->loadFrom(cursor);
  EXPECT_EQ(buffer.getPtr() + buffer.length(), cursor) << "the cursor stops after the chain";
  EXPECT_TRUE(*target == *source);
  ASSERT_NE(nullptr, target->nextPattern());
  EXPECT_EQ(128, target->transparency().alpha());
  EXPECT_EQ(64, target->nextPattern()->transparency().alpha());
  EXPECT_EQ(3.0, target->nextPattern()->patternScale());
  EXPECT_EQ(nullptr, target->nextPattern()->nextPattern());
  EXPECT_EQ(0xC3000005u, target->color().color());

  // Reading a shorter record shrinks the lines.
  NyBinaryData empty;
  newPattern()->saveTo(empty);
  cursor = empty.getPtr();
  target->loadFrom(cursor);
  EXPECT_EQ(0u, target->patternLines().length());
}

TEST_F(NyGiFillTest, OlderRecordsLeaveTheFieldsTheyLackAlone)
{
  // Version: which of lineweight, colour and alpha the record carries; none carries a chain.
  struct Case
  {
    NyUInt8 version;
    NyInt32 lineWeight;
    NyUInt32 color;
    NyUInt8 alpha;
  } cases[] = {
      {1, 35, 0xC3000005u, 77},
      {2, 13, 0xC2102030u, 77},
      {3, 13, 0xC2102030u, 9},
  };
  for (const Case& c : cases)
  {
    NyGiHatchPatternPtr target = newPattern();
    target->setLineWeight(35);
    NyCmEntityColor color;
    color.setColor(0xC3000005);
    target->setColor(color);
    target->setTransparency(NyCmTransparency(77));

    Bytes record;
    record.byte(c.version).int32(0x2).real(4.0);
    if (c.version >= 2) record.int32(13).int32(static_cast<NyInt32>(0xC2102030u));
    if (c.version >= 3) record.int32(0x109); // only the low byte is the alpha
    record.int32(1).real(0.1).real(1).real(2).real(3).real(4).int32(2).real(0.5).real(-0.5);
    record.byte(0).real(9.0);
    record.byte(0xAB); // next record's first byte: must not be read
    const NyUInt8* cursor = record.data.data();
    target->loadFrom(cursor);
    EXPECT_EQ(record.data.data() + record.data.size() - 1, cursor) << "version " << +c.version;
    EXPECT_EQ(c.lineWeight, target->lineWeight()) << "version " << +c.version;
    EXPECT_EQ(c.color, target->color().color()) << "version " << +c.version;
    EXPECT_EQ(c.alpha, target->transparency().alpha()) << "version " << +c.version;
    EXPECT_EQ(4.0, target->patternScale());
    EXPECT_EQ(0x2u, target->flags());
    EXPECT_EQ(9.0, target->fillParameter());
    ASSERT_EQ(1u, target->patternLines().length());
    EXPECT_EQ(-0.5, target->patternLines()[0].m_dashes[1]);
  }
}

TEST_F(NyGiFillTest, BadRecordsAreInvalidInput)
{
  struct Case
  {
    const char* name;
    Bytes record;
  } cases[] = {
      {"version 0", Bytes().byte(0)},
      {"version 5", Bytes().byte(5)},
      {"negative line count", Bytes().byte(1).int32(0).real(1).int32(-1)},
      {"negative dash count",
       Bytes().byte(1).int32(0).real(1).int32(1).real(0).real(0).real(0).real(0).real(0).int32(-3)},
      {"base fill version 1", Bytes().byte(1).int32(0).real(1).int32(0).byte(1).real(0)},
  };
  for (Case& c : cases)
  {
    c.record.data.resize(c.record.data.size() + 64, 0); // room, so that a bug cannot overread
    NyGiHatchPatternPtr target = newPattern();
    const NyUInt8* cursor = c.record.data.data();
    EXPECT_EQ(eInvalidInput, errorOf([&] { target->loadFrom(cursor); }).code()) << c.name;
  }
}

TEST_F(NyGiFillTest, EqualityComparesAllButTransparency)
{
  struct Case
  {
    const char* name;
    std::function<void(NyGiHatchPattern&)> change;
    bool equal;
  } cases[] = {
      {"nothing", [](NyGiHatchPattern&) {}, true},
      {"transparency", [](NyGiHatchPattern& p) { p.setTransparency(NyCmTransparency(3)); }, true},
      {"fill parameter by 5e-11", [](NyGiHatchPattern& p) { p.setFillParameter(0.75 + 5e-11); },
       true},
      {"fill parameter by 2e-10", [](NyGiHatchPattern& p) { p.setFillParameter(0.75 + 2e-10); },
       false},
      {"scale by 5e-11", [](NyGiHatchPattern& p) { p.setPatternScale(2.0 + 5e-11); }, true},
      {"scale", [](NyGiHatchPattern& p) { p.setPatternScale(2.5); }, false},
      {"flags", [](NyGiHatchPattern& p) { p.setFlags(0x10); }, false},
      {"lineweight", [](NyGiHatchPattern& p) { p.setLineWeight(-1); }, false},
      {"colour", [](NyGiHatchPattern& p) { p.setColor(NyCmEntityColor(NyCmEntityColor::kNone)); },
       false},
      {"no next pattern", [](NyGiHatchPattern& p) { p.setNextPattern(nullptr); }, false},
      {"next pattern's scale", [](NyGiHatchPattern& p) { p.nextPattern()->setPatternScale(7); },
       false},
      {"one line fewer",
       [](NyGiHatchPattern& p)
       {
         NyHatchPattern lines = p.patternLines();
         lines.removeLast();
         p.setPatternLines(lines);
       },
       false},
  };
  // One dash moved by a small amount: 5e-11 stays within the tolerance, 2e-10 does not.
  for (double shift : {5e-11, 2e-10})
  {
    NyGiHatchPatternPtr a = twoLayers();
    NyGiHatchPatternPtr b = twoLayers();
    NyHatchPattern lines = b->patternLines();
    lines[0].m_dashes[1] += shift;
    b->setPatternLines(lines);
    EXPECT_EQ(shift < 1e-10, *a == *b) << "dash moved by " << shift;
    EXPECT_EQ(shift >= 1e-10, *a != *b) << "dash moved by " << shift;
  }
  for (const Case& c : cases)
  {
    NyGiHatchPatternPtr a = twoLayers();
    NyGiHatchPatternPtr b = twoLayers();
    c.change(*b);
    EXPECT_EQ(c.equal, *a == *b) << c.name;
    EXPECT_EQ(c.equal, *b == *a) << c.name;
  }

  NyGiFillPtr fill = newFill();
  NyGiHatchPatternPtr pattern = newPattern();
  EXPECT_FALSE(*fill == *pattern) << "different classes";
  EXPECT_FALSE(*pattern == *fill) << "different classes";
  NyGiFillHatchPtr h1 = newFillHatch();
  NyGiFillHatchPtr h2 = newFillHatch();
  h2->setPatternScale(9);
  h2->setDrawAsSolid(true);
  EXPECT_TRUE(*h1 == *h2) << "fill hatches compare only their class";
  EXPECT_FALSE(*h1 == *pattern);
}

TEST_F(NyGiFillTest, CopyingAChainIsDeep)
{
  NyGiHatchPatternPtr source = twoLayers();
  NyGiHatchPatternPtr copy = newPattern();
  copy->copyFrom(source);
  EXPECT_TRUE(*copy == *source);
  ASSERT_NE(nullptr, copy->nextPattern());
  EXPECT_NE(source->nextPattern(), copy->nextPattern());
  EXPECT_EQ(64, copy->nextPattern()->transparency().alpha());
  copy->nextPattern()->setPatternScale(11);
  EXPECT_EQ(3.0, source->nextPattern()->patternScale());

  // Lines are shared until one side writes.
  NyHatchPattern lines = copy->patternLines();
  lines[0].m_dLineAngle = 9;
  copy->setPatternLines(lines);
  EXPECT_EQ(0.5, source->patternLines()[0].m_dLineAngle);
}

TEST_F(NyGiFillTest, CopyingOneLayerOntoTwoKeepsTheReceiversSecondLayer)
{
  NyGiHatchPatternPtr receiver = twoLayers();
  NyGiHatchPattern* second = receiver->nextPattern();
  NyGiHatchPatternPtr single = layer(5.0, 1, {});
  receiver->copyFrom(single);
  EXPECT_EQ(second, receiver->nextPattern());
  EXPECT_EQ(5.0, receiver->patternScale());
}

TEST_F(NyGiFillTest, CopyingAChainOntoItselfKeepsIt)
{
  NyGiHatchPatternPtr chain = twoLayers();
  chain->nextPattern()->setNextPattern(layer(4.0, 2, {0.1}));
  NyGiHatchPatternPtr reference = newPattern();
  reference->copyFrom(chain);
  chain->copyFrom(chain);
  EXPECT_TRUE(*chain == *reference);
  ASSERT_NE(nullptr, chain->nextPattern());
  ASSERT_NE(nullptr, chain->nextPattern()->nextPattern());
  EXPECT_EQ(4.0, chain->nextPattern()->nextPattern()->patternScale());
}

TEST_F(NyGiFillTest, CopyingFromAnotherKindIsNotApplicable)
{
  NyGiHatchPatternPtr pattern = newPattern();
  NyGiFillPtr fill = newFill();
  EXPECT_EQ(eNotApplicable, errorOf([&] { pattern->copyFrom(fill); }).code());
  EXPECT_EQ(eNotApplicable, errorOf([&] { newFillHatch()->copyFrom(pattern); }).code());
  EXPECT_EQ(eNotApplicable, errorOf([&] { pattern->copyFrom(nullptr); }).code());
  fill->copyFrom(twoLayers()); // a fill takes the fill part of anything derived from it
  EXPECT_EQ(0.75, fill->fillParameter());
}

TEST_F(NyGiFillTest, NextPatternsNeedTheRegisteredClass)
{
  NyGiHatchPatternPtr source = twoLayers();
  NyBinaryData buffer;
  source->saveTo(buffer);
  NyGiHatchPatternPtr target = newPattern();
  NyGiFillHatch::rxUninit();
  NyGiHatchPattern::rxUninit();
  const NyUInt8* cursor = buffer.getPtr();
  EXPECT_EQ(eNotInitializedYet, errorOf([&] { target->loadFrom(cursor); }).code());
  NyGiHatchPattern::rxInit();
  NyGiFillHatch::rxInit();
}

TEST_F(NyGiFillTest, FillHatchClonesCarryEverythingButTheStrokeState)
{
  NyGiFillHatchPtr hatch = newFillHatch();
  NyArray<NyInt32> loopTypes;
  loopTypes.append(0x8);
  NyArray<NyInt32> edgeLoops;
  edgeLoops.append(0);
  edgeLoops.append(0);
  NyHatchPattern hatchLines;
  hatchLines.append(line(1, 2, 3, 4, 5, {6}));
  hatch->set(10, 20, 30, 1, true, 0.5, 0.25, 7.0, true, false, true, false, loopTypes, edgeLoops, 2,
             hatchLines);
  NyGePoint2dArray starts, ends;
  starts.append(NyGePoint2d(0, 0));
  ends.append(NyGePoint2d(1, 1));
  hatch->setStrokes(starts, ends);
  hatch->setStrokesSupplied(true);
  hatch->setStrokeState(NyGiFillHatch::kStrokesGenerated);
  hatch->setGenerationResult(eOk);
  hatch->setExtents(NyGeExtents3d(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0)));
  hatch->setTolerance(NyGeTol(1e-6, 1e-7));
  hatch->setNextPattern(layer(2.0, 5, {}));

  NyGiFillHatchPtr clone(hatch->clone().get());
  ASSERT_FALSE(clone.isNull());
  EXPECT_EQ(NyGiFillHatch::kStrokesNotGenerated, clone->strokeState());
  EXPECT_EQ(10, clone->maxDensity());
  EXPECT_EQ(20, clone->cutPointsLimit());
  EXPECT_EQ(30, clone->maxContourPoints());
  EXPECT_EQ(1, clone->smoothEvaluate());
  EXPECT_TRUE(clone->isDrawAsSolid());
  EXPECT_EQ(0.5, clone->deviation());
  EXPECT_EQ(0.25, clone->angleOffset());
  EXPECT_EQ(7.0, clone->elevation());
  EXPECT_TRUE(clone->isSolidFill());
  EXPECT_FALSE(clone->isGradient());
  EXPECT_TRUE(clone->drawFlag());
  EXPECT_FALSE(clone->hasDatabase());
  EXPECT_EQ(2, clone->hatchStyle());
  EXPECT_TRUE(clone->loopTypes() == loopTypes);
  EXPECT_EQ(2u, clone->edgeLoops().length());
  EXPECT_EQ(6.0, clone->hatchLines()[0].m_dashes[0]);
  EXPECT_TRUE(clone->hasStrokes());
  EXPECT_TRUE(clone->isStrokesSupplied());
  EXPECT_EQ(eOk, clone->generationResult());
  EXPECT_EQ(1.0, clone->extents().maxPoint().y);
  EXPECT_EQ(1e-7, clone->tolerance().equalPoint());
  ASSERT_NE(nullptr, clone->nextPattern());
  EXPECT_EQ(2.0, clone->nextPattern()->patternScale());
}

TEST_F(NyGiFillTest, FillHatchFilesOnlyItsPatternPart)
{
  NyGiFillHatchPtr hatch = newFillHatch();
  configure(hatch, 2.0, 10, {1});
  hatch->setDrawAsSolid(true);
  hatch->setStrokeState(NyGiFillHatch::kStrokesGeneratedEmpty);
  NyBinaryData hatchBytes, patternBytes;
  hatch->saveTo(hatchBytes);
  layer(2.0, 10, {1})->saveTo(patternBytes);
  EXPECT_EQ(toVector(patternBytes), toVector(hatchBytes));

  NyGiFillHatchPtr target = newFillHatch();
  target->setDrawAsSolid(true);
  const NyUInt8* cursor = hatchBytes.getPtr();
  target->loadFrom(cursor);
  EXPECT_EQ(2.0, target->patternScale());
  EXPECT_TRUE(target->isDrawAsSolid()); // its own fields are neither written nor read
  EXPECT_EQ(NyGiFillHatch::kStrokesNotGenerated, target->strokeState());
}
