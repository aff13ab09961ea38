// ExBitmapDevice and ExBitmap2ScreenDevice: the property dictionaries of the bitmap devices, the
// 32-bit pass that recovers transparency, and the finished picture.
#include "Gi/NyGiRasterImageBGRA32Holder.h"
#include "Gs/NyGsBitmapVectorizeDevice.h"

#include "NyError.h"
#include "NyRasterProcessor.h"
#include "NyVariant.h"

#include <algorithm>
#include <cmath>

namespace
{
typedef NyCommonDeviceProps::PropDesc PropDesc;

NyRxObjectPtr variantOf(const NyVariant& value)
{
  return NyRxObjectImpl<NyRxVariant>::createObject(value);
}

// The value as a variant; a null value or another object is refused without touching the field.
const NyRxVariant& variantIn(NyRxObject* value)
{
  const NyRxVariant* variant = dynamic_cast<const NyRxVariant*>(value);
  if (!variant) throw NyError(eInvalidInput);
  return *variant;
}

bool boolIn(NyRxObject* value)
{
  const NyRxVariant& v = variantIn(value);
  if (v.type() != NyVariant::kBool) throw NyError_InvalidVariantType();
  return v.getBool();
}

// Bool, 8-bit and 16-bit integers (and 32-bit ones when wide is set), as a number.
NyInt32 integerIn(NyRxObject* value, bool wide)
{
  const NyRxVariant& v = variantIn(value);
  switch (v.type())
  {
  case NyVariant::kBool:
    return v.getBool() ? 1 : 0;
  case NyVariant::kInt8:
  case NyVariant::kInt16:
    return v.getInt32();
  case NyVariant::kInt32:
    if (wide) return v.getInt32();
    break;
  default:
    break;
  }
  throw NyError_InvalidVariantType();
}

template <class Device> Device* deviceOf(NyCommonDeviceProps& props)
{
  return static_cast<typename Device::Props&>(props).device();
}

// The ten common settings, in map order.
#define BOOL_PROP(Name, Field)                                                                     \
  {                                                                                                \
    L## #Name, [](NyCommonDeviceProps& p) { return variantOf(NyVariant(p.Field)); },               \
        [](NyCommonDeviceProps& p, NyRxObject* v) { p.Field = boolIn(v); }                         \
  }
} // namespace

const PropDesc NyCommonDeviceProps::kCommonProps[10] = {
    BOOL_PROP(DoubleBufferEnabled, m_doubleBuffer),
    BOOL_PROP(DrawSelection, m_drawSelection),
    BOOL_PROP(DrawDragging, m_drawDragging),
    BOOL_PROP(BlocksCache, m_blocksCache),
    BOOL_PROP(DynamicSubEntHlt, m_dynamicSubEntHlt),
    {L"EnableMultithread",
     [](NyCommonDeviceProps& p) { return variantOf(NyVariant(p.multithreadEnabled())); },
     [](NyCommonDeviceProps& p, NyRxObject* v) { p.setMultithreadEnabled(boolIn(v)); }},
    {L"ForcePartialUpdate",
     [](NyCommonDeviceProps& p) { return variantOf(NyVariant(p.forcePartialUpdate())); },
     [](NyCommonDeviceProps& p, NyRxObject* v) { p.setForcePartialUpdate(boolIn(v)); }},
    {L"MaxRegenThreads",
     [](NyCommonDeviceProps& p)
     { return variantOf(NyVariant(static_cast<NyInt16>(p.maxRegenThreads()))); },
     [](NyCommonDeviceProps& p, NyRxObject* v)
     { p.setMaxRegenThreads(static_cast<NyUInt16>(integerIn(v, false))); }},
    {L"ColorConverter", [](NyCommonDeviceProps& p) { return p.m_pColorConverter; },
     [](NyCommonDeviceProps& p, NyRxObject* v) { p.setColorConverter(v); }},
    {L"Deviation", [](NyCommonDeviceProps& p) { return variantOf(NyVariant(p.m_deviation)); },
     [](NyCommonDeviceProps& p, NyRxObject* v)
     {
       const NyRxVariant& value = variantIn(v);
       if (value.type() != NyVariant::kDouble) throw NyError_InvalidVariantType();
       p.m_deviation = value.getDouble();
     }},
};

// ---------------------------------------------------------------------------------------
// Dictionary face.

NyUInt32 NyCommonDeviceProps::idAt(const NyString& key) const
{
  const PropDesc* table = propertyTable();
  for (NyUInt32 i = 0; i < propertyCount(); ++i)
    if (key == NyString(table[i].name)) return i;
  return kNoId;
}

NyString NyCommonDeviceProps::keyAt(NyUInt32 id) const
{
  return id < propertyCount() ? NyString(propertyTable()[id].name) : NyString();
}

NyRxObjectPtr NyCommonDeviceProps::getAt(const NyString& key) const
{
  return getAt(idAt(key));
}

NyRxObjectPtr NyCommonDeviceProps::getAt(NyUInt32 id) const
{
  if (id >= propertyCount()) return NyRxObjectPtr();
  return propertyTable()[id].getValue(const_cast<NyCommonDeviceProps&>(*this));
}

NyRxObjectPtr NyCommonDeviceProps::putAt(const NyString& key, NyRxObject* value, NyUInt32* id)
{
  const NyUInt32 index = idAt(key);
  if (id) *id = index;
  return putAt(index, value);
}

NyRxObjectPtr NyCommonDeviceProps::putAt(NyUInt32 id, NyRxObject* value)
{
  if (id >= propertyCount()) throw NyError(eInvalidInput);
  NyRxObjectPtr previous = propertyTable()[id].getValue(*this);
  propertyTable()[id].putValue(*this, value);
  return previous;
}

bool NyCommonDeviceProps::resetKey(NyUInt32, const NyString&)
{
  throw NyError(eNotApplicable);
}

NyRxObjectPtr NyCommonDeviceProps::remove(const NyString&)
{
  throw NyError(eNotApplicable);
}

NyRxObjectPtr NyCommonDeviceProps::remove(NyUInt32)
{
  throw NyError(eNotApplicable);
}

namespace
{
// Walks the property table in id order, answering the current values.
class PropsIterator : public NyRxDictionaryIterator
{
public:
  explicit PropsIterator(NyCommonDeviceProps* props) : m_props(props) {}
  bool done() const override { return m_index >= m_props->numEntries(); }
  bool next() override
  {
    if (!done()) ++m_index;
    return !done();
  }
  NyRxObjectPtr object() const override { return m_props->getAt(m_index); }
  NyString getKey() const override { return m_props->keyAt(m_index); }
  NyUInt32 id() const override { return m_index; }

private:
  NySmartPtr<NyCommonDeviceProps> m_props;
  NyUInt32 m_index = 0;
};
} // namespace

NyRxDictionaryIteratorPtr NyCommonDeviceProps::newIterator(int)
{
  return NyRxObjectImpl<PropsIterator, NyRxDictionaryIterator>::createObject(this);
}

void NyCommonDeviceProps::setMultithreadEnabled(bool on)
{
  m_threadFlags = static_cast<NyUInt8>(on ? (m_threadFlags | 1) : (m_threadFlags & ~1));
}

void NyCommonDeviceProps::setForcePartialUpdate(bool on)
{
  m_threadFlags = static_cast<NyUInt8>(on ? (m_threadFlags | 2) : (m_threadFlags & ~2));
}

void NyCommonDeviceProps::setColorConverter(NyRxObject* converter)
{
  if (converter == m_pColorConverter.get()) return;
  m_pColorConverter = NyRxObjectPtr(converter);
}

NyUInt16 NyCommonDeviceProps::regenThreadsFor(const NyRxObject*) const
{
  return multithreadEnabled() ? m_maxRegenThreads : 1;
}

// ---------------------------------------------------------------------------------------
// The device-specific entries.

namespace
{
template <class Device> PropDesc hiddenLinesProp()
{
  return {L"EnableSoftwareHLR",
          [](NyCommonDeviceProps& p)
          { return variantOf(NyVariant(deviceOf<Device>(p)->hiddenLineFlag())); },
          [](NyCommonDeviceProps& p, NyRxObject* v)
          { deviceOf<Device>(p)->setHiddenLineFlag(boolIn(v)); }};
}

template <class Device> PropDesc precisionProp()
{
  return {L"PrecisionMode",
          [](NyCommonDeviceProps& p)
          { return variantOf(NyVariant(deviceOf<Device>(p)->precisionFlag())); },
          [](NyCommonDeviceProps& p, NyRxObject* v)
          { deviceOf<Device>(p)->setPrecisionFlag(boolIn(v)); }};
}

// The common entries followed by the device's own.
template <std::size_t N> struct PropTable
{
  PropDesc entries[N];
  PropTable(std::initializer_list<PropDesc> own)
  {
    std::copy(NyCommonDeviceProps::kCommonProps, NyCommonDeviceProps::kCommonProps + 10, entries);
    std::copy(own.begin(), own.end(), entries + 10);
  }
};
} // namespace

const PropDesc* ExBitmapDevice::Props::propertyTable() const
{
  static const PropTable<14> table{
      {L"RasterImage",
       [](NyCommonDeviceProps& p) -> NyRxObjectPtr
       {
         NyGiRasterImagePtr image = deviceOf<ExBitmapDevice>(p)->outputImage();
         return NyRxObjectPtr(image.get());
       },
       [](NyCommonDeviceProps&, NyRxObject* v)
       {
         // The picture is computed: a raster image (or nothing) is accepted and ignored.
         if (v && !dynamic_cast<NyGiRasterImage*>(v)) throw NyError(eNotThatKindOfClass);
       }},
      {L"BitPerPixel",
       [](NyCommonDeviceProps& p)
       { return variantOf(NyVariant(deviceOf<ExBitmapDevice>(p)->bitDepth())); },
       [](NyCommonDeviceProps& p, NyRxObject* v)
       { deviceOf<ExBitmapDevice>(p)->setBitDepth(integerIn(v, true)); }},
      hiddenLinesProp<ExBitmapDevice>(),
      precisionProp<ExBitmapDevice>()};
  return table.entries;
}

const PropDesc* ExBitmap2ScreenDevice::Props::propertyTable() const
{
  static const PropTable<12> table{hiddenLinesProp<ExBitmap2ScreenDevice>(),
                                   precisionProp<ExBitmap2ScreenDevice>()};
  return table.entries;
}

// ---------------------------------------------------------------------------------------
// ExBitmapDevice.

ExBitmapDevice::ExBitmapDevice() : m_props(this) {}

ExBitmapDevice::~ExBitmapDevice()
{
  m_image32 = NyGiRasterImagePtr();
}

NySmartPtr<NyRxDictionary> ExBitmapDevice::properties()
{
  return NySmartPtr<NyRxDictionary>(static_cast<NyRxDictionary*>(&m_props));
}

namespace
{
// The sixteen colours of 4-bit pictures, as blue, green, red.
const NyUInt8 kSixteenColors[16][3] = {
    {0, 0, 0},       {0, 0, 128},   {0, 0, 255},   {255, 0, 255},  {128, 128, 0}, {0, 128, 0},
    {0, 255, 0},     {255, 255, 0}, {128, 0, 0},   {128, 0, 128},  {255, 0, 0},   {192, 192, 192},
    {128, 128, 128}, {0, 128, 128}, {0, 255, 255}, {255, 255, 255}};
} // namespace

NyGiRasterImagePtr ExBitmapDevice::outputImage()
{
  if (m_bitDepth > 24) return m_image32;
  if (m_bitDepth == 24) return NyGiRasterImagePtr(rasterImage());
  // Below 24 bits: the picture converted into a palette image of that depth (the description
  // only: its pixels are never read).
  NySmartPtr<NyRasterImageImpl> description = NyRxObjectImpl<NyRasterImageImpl>::createObject();
  description->m_width = m_width;
  description->m_height = m_height;
  description->m_depth = static_cast<NyUInt32>(m_bitDepth);
  description->m_format.setBGRA();
  description->m_alignment = 4;
  auto add = [&](NyUInt8 blue, NyUInt8 green, NyUInt8 red)
  {
    const NyUInt8 entry[4] = {blue, green, red, 0};
    for (NyUInt8 b : entry)
      description->m_palette.append(b);
  };
  if (m_bitDepth >= 5)
  {
    // The device's logical palette (red in the low byte of each word).
    int count = 0;
    const NyUInt32* palette = getLogicalPalette(count);
    for (int i = 0; i < count; ++i)
      add(NyUInt8(palette[i] >> 16), NyUInt8(palette[i] >> 8), NyUInt8(palette[i]));
  }
  else if (m_bitDepth <= 1)
  {
    add(0, 0, 0);
    add(255, 255, 255);
  }
  else
    for (const NyUInt8* c : kSixteenColors)
      add(c[0], c[1], c[2]);
  description->m_colorCount = description->m_palette.length() / 4;
  return rasterImage()->convert(false, 0, false, false, 50.0, 50.0, 0.0, false, description.get(),
                                false);
}

void ExBitmapDevice::update(NyGsDCRect* updatedRect)
{
  const NyUInt32 background = getBackgroundColor();
  const bool secondPass = m_bitDepth == 32 && (background >> 24) != 255;
  if (secondPass) setBackgroundColor(0xFF000000u);
  bitmapUpdate(updatedRect);
  if (m_bitDepth <= 24) return;

  const NyUInt64 count = static_cast<NyUInt64>(m_width) * m_height;
  if (count > 0x1FFFFFFFULL) throw NyError(eOutOfMemory);
  NyArray<NyUInt32> pixels;
  pixels.resize(static_cast<NyUInt32>(count));
  for (NyUInt32 row = 0; row < m_height; ++row)
  {
    const NyUInt8* p = m_pPixels + static_cast<NyUInt64>(row) * m_scanLineSize;
    for (NyUInt32 col = 0; col < m_width; ++col, p += 3)
      pixels[row * m_width + col] = p[0] | (p[1] << 8) | (p[2] << 16) | 0xFF000000u;
  }
  if (secondPass)
  {
    // The picture on white beside the picture on black tells how much background shows
    // through each pixel.
    setBackgroundColor(0xFFFFFFFFu);
    bitmapUpdate(updatedRect);
    const double bg[3] = {((background >> 16) & 0xFF) / 255.0, ((background >> 8) & 0xFF) / 255.0,
                          (background & 0xFF) / 255.0};
    const double bgAlpha = (background >> 24) / 255.0;
    for (NyUInt32 row = 0; row < m_height; ++row)
    {
      const NyUInt8* w = m_pPixels + static_cast<NyUInt64>(row) * m_scanLineSize;
      for (NyUInt32 col = 0; col < m_width; ++col, w += 3)
      {
        NyUInt32& entry = pixels[row * m_width + col];
        float k[3] = {(entry & 0xFF) / 255.0f, ((entry >> 8) & 0xFF) / 255.0f,
                      ((entry >> 16) & 0xFF) / 255.0f};
        float d[3];
        for (int i = 0; i < 3; ++i)
          d[i] = w[i] / 255.0f - k[i];
        const float maxD = std::max({d[0], d[1], d[2]}), minD = std::min({d[0], d[1], d[2]});
        double a, c[3];
        if (std::fabs(maxD - 1.0) <= 1e-10)
        {
          a = 0.0;
          c[0] = c[1] = c[2] = 0.0;
        }
        else if (std::fabs(minD) <= 1e-10)
        {
          a = 1.0;
          for (int i = 0; i < 3; ++i)
            c[i] = k[i];
        }
        else
        {
          a = 1.0 - (d[0] + d[1] + d[2]) / 3.0;
          if (a > 1e-10)
            for (int i = 0; i < 3; ++i)
              c[i] = k[i] / a;
          else
          {
            a = 0.0;
            c[0] = c[1] = c[2] = 0.0;
          }
        }
        for (int i = 0; i < 3; ++i)
          c[i] += bg[i] * (1.0 - a);
        a = bgAlpha * (1.0 - a) + a;
        auto byte = [](double v)
        { return static_cast<NyUInt32>(std::min(std::max(v, 0.0), 1.0) * 255.0); };
        entry = byte(c[0]) | (byte(c[1]) << 8) | (byte(c[2]) << 16) | (byte(a) << 24);
      }
    }
    setBackgroundColor(background);
  }
  m_pixels32 = pixels;
  NySmartPtr<NyGiRasterImageBGRA32Holder> holder =
      NyRxObjectImpl<NyGiRasterImageBGRA32Holder>::createObject();
  holder->set(m_pixels32.isEmpty() ? nullptr : m_pixels32.getPtr(), m_width, m_height, 2);
  m_image32 = NyGiRasterImagePtr(holder.get());
}

// ---------------------------------------------------------------------------------------
// ExBitmap2ScreenDevice.

ExBitmap2ScreenDevice::ExBitmap2ScreenDevice() : m_props(this) {}

NySmartPtr<NyRxDictionary> ExBitmap2ScreenDevice::properties()
{
  return NySmartPtr<NyRxDictionary>(static_cast<NyRxDictionary*>(&m_props));
}
