// Tests of attributes and attribute definitions: flags, initialisation from a definition,
// visibility by ATTMODE and placement, filing, and the definition of a real drawing.
#include "../entities/EntityTestSupport.h"

#include "NyDbAttribute.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbIOModule.h"
#include "NyDbMText.h"
#include "NyFlatMemStream.h"
#include "NyGiContextForDbDatabase.h"

#include <fstream>
#include <iterator>

namespace
{
class AttributeTest : public EntityTest
{
protected:
  void SetUp() override
  {
    EntityTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(0);
  }
  void TearDown() override
  {
    db = nullptr;
    EntityTest::TearDown();
  }
  NyDbAttributeDefinitionPtr makeDefinition()
  {
    NyDbAttributeDefinitionPtr definition = nyDbCreateObject<NyDbAttributeDefinition>();
    definition->setDatabaseDefaults(db.get());
    definition->setTag(L"TAG");
    definition->setPrompt(L"Value?");
    definition->setTextString(L"default");
    definition->setHeight(2.0);
    definition->setPosition(NyGePoint3d(1, 1, 0));
    return definition;
  }
  // A new block definition holding the entity.
  NyDbObjectId addToNewBlock(NyDbEntity* entity)
  {
    NyDbBlockTableRecordPtr block = nyDbCreateObject<NyDbBlockTableRecord>();
    block->setName(L"B");
    NyDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(NyDb::kForWrite);
    table->add(block.get());
    return block->appendNyDbEntity(entity);
  }
  NyDbDatabasePtr db;
};

TEST_F(AttributeTest, FlagsKeepLockPositionApart)
{
  NyDbAttributePtr attribute = nyDbCreateObject<NyDbAttribute>();
  EXPECT_TRUE(attribute->tag().isEmpty());
  EXPECT_EQ(0, attribute->fieldLength());
  EXPECT_FALSE(attribute->isMTextAttribute());
  EXPECT_EQ(1, attribute->attributeImpl()->attributeType());
  attribute->attributeImpl()->setFlags(255);
  EXPECT_EQ(15, attribute->attributeImpl()->flags());
  EXPECT_FALSE(attribute->lockPositionInBlock());
  EXPECT_TRUE(attribute->isInvisible() && attribute->isConstant() && attribute->isVerifiable() &&
              attribute->isPreset());
  attribute->setLockPositionInBlock(true);
  attribute->attributeImpl()->setFlags(0);
  EXPECT_TRUE(attribute->lockPositionInBlock());
  EXPECT_FALSE(attribute->isInvisible());
}

TEST_F(AttributeTest, AnAttributeTakesItsDefinitionAndTheBlockTransform)
{
  NyDbAttributeDefinitionPtr definition = makeDefinition();
  definition->setInvisible(true);
  definition->setLockPositionInBlock(true);
  NyDbAttributePtr attribute = nyDbCreateObject<NyDbAttribute>();
  attribute->setAttributeFromBlock(definition.get(), NyGeMatrix3d::identityMatrix);
  EXPECT_EQ(NyString(L"TAG"), attribute->tag());
  EXPECT_EQ(NyString(L"default"), attribute->textString());
  EXPECT_TRUE(attribute->isInvisible());
  EXPECT_TRUE(attribute->lockPositionInBlock());
  EXPECT_EQ(2.0, attribute->height());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 1, 0), attribute->position()));

  NyDbAttributePtr moved = nyDbCreateObject<NyDbAttribute>();
  moved->setAttributeFromBlock(definition.get(), NyGeMatrix3d::translation(NyGeVector3d(10, 0, 0)) *
                                                     NyGeMatrix3d::scaling(2.0));
  EXPECT_TRUE(pointsNear(NyGePoint3d(12, 2, 0), moved->position()));
  EXPECT_NEAR(4.0, moved->height(), 1e-12);
  EXPECT_EQ(NyString(L"default"), moved->textString());
}

TEST_F(AttributeTest, AttmodeDecidesWhatIsDrawn)
{
  NyDbAttributePtr attribute = nyDbCreateObject<NyDbAttribute>();
  attribute->setAttributeFromBlock(makeDefinition().get(), NyGeMatrix3d::identityMatrix);
  NyStaticRxObject<NyGiContextForDbDatabase> context;
  context.setDatabase(db.get(), false);
  class ContextDraw : public RecordingWorldDraw
  {
  public:
    NyGiContext* context() override { return pContext; }
    NyGiContext* pContext = nullptr;
  };
  struct Case
  {
    int mode;
    bool invisible;
    size_t drawn;
  } cases[] = {{0, false, 0}, {1, false, 1}, {1, true, 0}, {2, true, 1}};
  for (const Case& c : cases)
  {
    db->setATTMODE(static_cast<NyInt16>(c.mode));
    attribute->setInvisible(c.invisible);
    ContextDraw draw;
    draw.pContext = &context;
    EXPECT_TRUE(attribute->worldDraw(&draw));
    EXPECT_EQ(c.drawn, draw.drawn().size()) << "ATTMODE " << c.mode << " invisible " << c.invisible;
  }
  context.setDatabase(nullptr, false);
}

TEST_F(AttributeTest, ADefinitionShowsItsTagFreeStandingAndItsValueOnlyWhenConstant)
{
  NyDbAttributeDefinitionPtr loose = makeDefinition();
  NyDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
  space->appendNyDbEntity(loose.get());
  EXPECT_EQ(NyString(L"TAG"), loose->displayString());
  RecordingWorldDraw draw;
  loose->worldDraw(&draw);
  ASSERT_EQ(1u, draw.drawn().size());
  EXPECT_EQ(NyString(L"TAG"), draw.drawn()[0].text);

  NyDbAttributeDefinitionPtr inBlock = makeDefinition();
  addToNewBlock(inBlock.get());
  EXPECT_EQ(NyString(L"default"), inBlock->displayString());
  RecordingDrawTraits traits;
  EXPECT_NE(0u, inBlock->setAttributes(&traits) & 0x10);
  RecordingWorldDraw none;
  inBlock->worldDraw(&none);
  EXPECT_TRUE(none.drawn().empty());
  inBlock->setConstant(true);
  EXPECT_EQ(0u, inBlock->setAttributes(&traits) & 0x10);
  RecordingWorldDraw value;
  inBlock->worldDraw(&value);
  ASSERT_EQ(1u, value.drawn().size());
  EXPECT_EQ(NyString(L"default"), value.drawn()[0].text);
}

TEST_F(AttributeTest, FilingKeepsTagPromptFlagsAndTheEmbeddedText)
{
  NyDbAttributeDefinitionPtr definition = makeDefinition();
  definition->setFieldLength(7);
  definition->setPreset(true);
  definition->setLockPositionInBlock(true);
  definition->setVerticalMode(NyDb::kTextTop);
  EntityDxfFiler dxf;
  dxf.control.db = db.get();
  NyDbAttributeDefinitionPtr copies[] = {dwgRoundTrip(definition.get()),
                                         dxfRoundTrip(definition.get(), dxf)};
  for (const NyDbAttributeDefinitionPtr& copy : copies)
  {
    EXPECT_EQ(NyString(L"TAG"), copy->tag());
    EXPECT_EQ(NyString(L"Value?"), copy->prompt());
    EXPECT_EQ(NyString(L"default"), copy->textString());
    EXPECT_TRUE(copy->isPreset());
    EXPECT_TRUE(copy->lockPositionInBlock());
    EXPECT_EQ(NyDb::kTextTop, copy->verticalMode());
  }
  // The DXF form carries the vertical mode in 74 and no field length (73) outside bag filers;
  // from AC1032 on also the attribute type, 72 and the alignment point.
  struct Version
  {
    int version;
    std::vector<int> codes;
  } versions[] = {{NyDb::kDHL_1012, {3, 2, 70}},
                  {NyDb::kDHL_1027, {3, 2, 70, 74, 280}},
                  {NyDb::kDHL_1032, {3, 2, 70, 74, 280, 71, 72, 11, 21, 31}}};
  for (const Version& v : versions)
  {
    EntityDxfFiler out;
    out.control.db = db.get();
    out.control.version = v.version;
    definition->dxfOutFields(&out);
    EXPECT_EQ(v.codes, out.codesAfter(L"AcDbAttributeDefinition")) << v.version;
  }

  // A multi-line attribute files its embedded text inside its own record from AC1032 on.
  NyDbAttributePtr attribute = nyDbCreateObject<NyDbAttribute>();
  attribute->setTag(L"M");
  NyDbMTextPtr embedded = nyDbCreateObject<NyDbMText>();
  embedded->setContents(L"two\\Plines");
  embedded->setTextHeight(1.5);
  attribute->attributeImpl()->m_pMText = embedded;
  EXPECT_EQ(2, attribute->attributeImpl()->attributeType());
  NyDbAttributePtr back = dwgRoundTrip(attribute.get());
  ASSERT_TRUE(back->isMTextAttribute());
  NyDbMText* text = NyDbMText::cast(back->getMTextAttribute().get());
  EXPECT_EQ(NyString(L"two\\Plines"), text->contents());
  EXPECT_EQ(1.5, text->textHeight());
  EXPECT_EQ(NyString(L"M"), back->tag());
}

TEST_F(AttributeTest, R12RecordsReadFieldLengthAndElevation)
{
  EntityDxfFiler r12;
  r12.control.db = db.get();
  r12.add(10, 1);
  r12.add(20, 2);
  r12.add(38, 5);
  r12.add(40, 0);
  r12.addText(1, L"v");
  r12.addText(2, L"T");
  r12.addInt(70, 1);
  r12.addInt(73, 12);
  r12.addInt(74, 2);
  r12.restart();
  NyDbAttributePtr attribute = nyDbCreateObject<NyDbAttribute>();
  ASSERT_EQ(eOk, attribute->dxfInFieldsR12(&r12));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 5), attribute->position()));
  EXPECT_EQ(db->getTEXTSIZE(), attribute->height());
  EXPECT_EQ(12, attribute->fieldLength());
  EXPECT_EQ(NyDb::kTextVertMid, attribute->verticalMode());
  EXPECT_TRUE(attribute->isInvisible());
  EXPECT_EQ(NyString(L"T"), attribute->tag());
}

TEST_F(AttributeTest, TheDefinitionOfARealDrawingLoads)
{
  const std::string path = std::string(QV_SHARED_DATA) + "/drawings/2000/TS1.dwg";
  std::ifstream in(path, std::ios::binary);
  if (!in) GTEST_SKIP() << "missing " << path;
  std::vector<NyUInt8> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  NyDbIOModule* module = nyDbLoadIOModule();
  ASSERT_NE(nullptr, module);
  NyDbDatabasePtr drawing = NyDbDatabase::createObject();
  NyStreamBufPtr stream(NyFlatMemStream::createNew(bytes.data(), bytes.size()));
  module->readDrawing(drawing.get(), stream.get(), false, nullptr, NyString(), false);
  NyDbObjectPtr object = drawing->getNyDbObjectId(NyDbHandle(0x14B)).safeOpenObject();
  NyDbAttributeDefinition* definition = NyDbAttributeDefinition::cast(object.get());
  ASSERT_NE(nullptr, definition);
  EXPECT_EQ(NyString(L"ATTRIBUTE"), definition->tag());
  EXPECT_EQ(NyString(L"some prompt"), definition->prompt());
  EXPECT_EQ(NyString(L"####"), definition->textString());
  EXPECT_FALSE(definition->isConstant());
  EXPECT_TRUE(pointsNear(NyGePoint3d(24.9106, 57.0715, 0), definition->position(), 1e-4));
}
} // namespace

namespace
{
TEST(AttributeTextCodes, SingleLineAndMultilineCodesConvert)
{
  EXPECT_EQ(NyString(L"{\\LAB}"), NyDbAttributeImpl::textToMText(L"%%UAB%%U", false));
  EXPECT_EQ(NyString(L"50%"), NyDbAttributeImpl::textToMText(L"50%%%", false));
  // Lower-case codes pass through unchanged.
  EXPECT_EQ(NyString(L"a%%u"), NyDbAttributeImpl::textToMText(L"a%%u", false));

  struct Case
  {
    const wchar_t* contents;
    bool keepParagraphs, lineMode;
    const wchar_t* text;
  } cases[] = {{L"{\\LAB}", true, true, L"%%UAB%%U"},
               {L"A\\PB", true, false, L"A\\PB"},
               {L"A\\PB", false, false, L"AB"},
               {L"A\\PB", true, true, L"A\\PB"},
               {L"\\Fromans|c0;X", true, false, L"X"},
               {L"{\\S1/2;}", true, false, L"\\P1\\P2"},
               {L"5%", true, false, L"5%%%"},
               {L"%<\\_FldIdx 0>%", true, false, L"%<\\_FldIdx 0>%"}};
  for (const Case& c : cases)
    EXPECT_EQ(NyString(c.text),
              NyDbAttributeImpl::mtextToText(c.contents, c.keepParagraphs, c.lineMode))
        << static_cast<const char*>(NyString(c.contents));

  NyString contents(L"\\W0.5;abc");
  EXPECT_TRUE(NyDbAttributeImpl::applyWidthFactorCode(contents, 1.0));
  EXPECT_EQ(NyString(L"abc"), contents);
  EXPECT_TRUE(NyDbAttributeImpl::applyWidthFactorCode(contents, 0.8));
  EXPECT_EQ(NyString(L"\\W0.80000;abc"), contents);
  NyString plain(L"abc");
  EXPECT_FALSE(NyDbAttributeImpl::applyWidthFactorCode(plain, 1.0));

  const int table[4][4] = {{1, 7, 4, 1}, {1, 8, 5, 2}, {1, 9, 6, 3}, {1, 1, 1, 1}};
  for (int h = 0; h < 4; ++h)
    for (int v = 0; v < 4; ++v)
      EXPECT_EQ(table[h][v], NyDbAttributeImpl::attachmentFromModes(h, v)) << h << "/" << v;
}

TEST_F(AttributeTest, ConvertingToMultiLineAndBack)
{
  NyDbAttributePtr attribute = nyDbCreateObject<NyDbAttribute>();
  attribute->setDatabaseDefaults(db.get());
  attribute->setTextString(L"AB");
  attribute->setHeight(2.0);
  attribute->setHorizontalMode(NyDb::kTextFit);
  attribute->convertIntoMTextAttribute(true);
  EXPECT_EQ(NyDb::kTextLeft, attribute->horizontalMode());
  EXPECT_EQ(NyDb::kTextTop, attribute->verticalMode());
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 2, 0), attribute->alignmentPoint()));
  ASSERT_TRUE(attribute->isMTextAttribute());
  NyDbMText* text = NyDbMText::cast(attribute->getMTextAttribute().get());
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 2, 0), text->location()));
  EXPECT_EQ(NyDbMText::kTopLeft, text->attachment());
  EXPECT_EQ(2.0, text->textHeight());

  // A new string reaches the embedded text; the attribute answers its single-line form.
  attribute->setTextString(L"%%UAB%%U");
  EXPECT_EQ(NyString(L"{\\LAB}"), text->contents());
  text->setContents(L"{\\LAB}\\PCD");
  EXPECT_EQ(NyString(L"%%UAB\\PCD"), attribute->textString());
  attribute->convertIntoMTextAttribute(false);
  EXPECT_FALSE(attribute->isMTextAttribute());
  EXPECT_EQ(NyString(L"ABCD"), attribute->textString());
}
} // namespace
