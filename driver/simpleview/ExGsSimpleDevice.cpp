// ExGsSimpleDevice: creation of the simple device and its views, the palette handed to the
// writer, colour and fill forwarding, and the line type choice for the writer.
#include "ExGsSimpleDevice.h"

#include "DrawingState.h"
#include "TRANS_BASE2.h"
#include "WriterShared.h"

#include "Gi/NyGiContext.h"
#include "NyAciPalette.h"
#include "NyDbDatabase.h"

NySmartPtr<NyGsDevice> ExGsSimpleDevice::createObject(int kind)
{
  NySmartPtr<NyGsDevice> result = NyRxObjectImpl<ExGsSimpleDevice, NyGsDevice>::createObject();
  ExGsSimpleDevice* device = static_cast<ExGsSimpleDevice*>(result.get());
  device->m_kind = kind;
  device->m_pDumper = NyGiDumperImpl::createObject();
  device->m_pDestGeometry = NyGiConveyorGeometryDumper::create(device->m_pDumper.get());
  if (TRANS_BASE2* writer = Translator())
  {
    int count = 0;
    const NyUInt32* palette = device->getLogicalPalette(count);
    for (int i = 0; i < 256 && i < count; ++i)
    {
      const NyUInt32 c = palette[i];
      writer->SetColorTableEntry(i, static_cast<int16_t>(c & 0xFF),
                                 static_cast<int16_t>((c >> 8) & 0xFF),
                                 static_cast<int16_t>((c >> 16) & 0xFF));
    }
  }
  ResetDrawingStateForDevice();
  return result;
}

ExGsSimpleDevice::ExGsSimpleDevice()
{
  // A writer on a light page gets the palette whose colour 7 is black.
  TRANS_BASE2* writer = Translator();
  const bool light = !writer || writer->GetBackgroundLevel() != 0;
  setLogicalPalette(light ? nyAciPaletteLight() : nyAciPaletteDark(), 256);
  NyGsDCRect rect;
  rect.m_min = {0, 0};
  rect.m_max = {100, 100};
  onSize(rect);
}

ExGsSimpleDevice::~ExGsSimpleDevice()
{
  // The views go first: they still point at the conveyor dumper.
  eraseAllViews();
  m_pDumper.release();
}

NySmartPtr<NyGsView> ExGsSimpleDevice::createView(const NyGsViewClientInfo* info,
                                                  bool enableLayerVisibilityPerView)
{
  NySmartPtr<NyGsView> result = NyRxObjectImpl<ExSimpleView, NyGsView>::createObject();
  ExSimpleView* view = static_cast<ExSimpleView*>(result.get());
  CurrentView = view;
  view->init(this, info, enableLayerVisibilityPerView);
  view->output().setDestGeometry(*m_pDestGeometry.get());
  TRANS_BASE2* writer = Translator();
  view->m_groupBlocks = writer && writer->GetWriteBlockAttributes();
  view->m_hyperlinkUrl.empty();
  view->m_hyperlinkDescription.empty();
  ContinuousLineTypeId = NyDbObjectId();
  if (NyGiContext* context = userGiContext())
    if (NyDbDatabase* database = NyDbDatabase::cast(context->database()))
      ContinuousLineTypeId = database->getLinetypeContinuousId();
  view->m_blockNames.clear();
  view->m_blockLayers.clear();
  view->m_blockHandles.clear();
  ResetDrawingStateForView();
  return result;
}

void ExGsSimpleDevice::update(NyGsDCRect* updatedRect)
{
  NyGsBaseVectorizeDevice::update(updatedRect);
}

void ExGsSimpleDevice::SetTrueColor(NyUInt32 rgb)
{
  if (rgb == LastTrueColor && LastColorWasTrueColor && !ForceColorUpdate) return;
  LastColorWasTrueColor = true;
  ForceColorUpdate = false;
  LastTrueColor = rgb;
  TRANS_BASE2* writer = Translator();
  if (!writer) return;
  // The writer finds (or adds) the colour-table entry and makes it current.
  writer->SetColorRGB(static_cast<int16_t>(rgb & 0xFF), static_cast<int16_t>((rgb >> 8) & 0xFF),
                      static_cast<int16_t>((rgb >> 16) & 0xFF));
}

void ExGsSimpleDevice::SetColorIndex(NyUInt16 index)
{
  if (ColorLocked) return;
  if (index == LastColorIndex && !LastColorWasTrueColor && !ForceColorUpdate) return;
  LastColorWasTrueColor = false;
  ForceColorUpdate = false;
  LastColorIndex = index;
  if (TRANS_BASE2* writer = Translator()) writer->SetColor(index);
}

void ExGsSimpleDevice::SetFillMode(int fillType)
{
  if (FillModeForced)
    FillMode = true;
  else if (FillModeOffOnce)
  {
    FillMode = false;
    FillModeOffOnce = false;
  }
  else
    FillMode = (fillType == kNyGiFillAlways);
}

double SetContinuousLineType()
{
  CurrentLineType = NyString(L"CONTINUOUS");
  CurrentLineTypeScale = 1.0;
  LineTypeIsContinuous = true;
  return 1.0;
}

bool SetLineType(const NyString& name, double scale)
{
  if (name.iCompare(L"CONTINU") == 0)
  {
    SetContinuousLineType();
    return false;
  }
  CurrentLineType = name;
  CurrentLineTypeScale = scale;
  LineTypeIsContinuous = false;
  if (IsComplexLineType(name)) return false;
  for (const LINE_TYPE_ENTRY& entry : Shared().lineTypeList)
  {
    if (entry.name.iCompare(name) != 0) continue;
    if (entry.dashes.size() >= 2) return true;
    SetContinuousLineType();
    return false;
  }
  return false;
}
