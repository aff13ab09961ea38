// Tests of stream objects, their filter lists and the ASCII-hex, Flate and JPEG filters.
#include "PdfTestUtil.h"

#include "PDFContentStream.h"
#include "NyError.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace QS_PDF;
using namespace pdftest;

namespace
{
PDFIStreamPtr memoryWith(const std::string& bytes)
{
  PDFIStreamPtr stream;
  PDFMemoryStream::createObject(stream);
  stream->writeBytes(bytes.data(), static_cast<NyUInt32>(bytes.size()));
  return stream;
}

std::string inflateAll(const std::string& bytes)
{
  std::string out(1 << 20, '\0');
  uLongf n = static_cast<uLongf>(out.size());
  if (uncompress(reinterpret_cast<Bytef*>(&out[0]), &n,
                 reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()) != Z_OK)
    return "<not zlib>";
  out.resize(n);
  return out;
}

// The bytes between "stream CR LF" and "CR LF endstream" of an indirect stream's text.
std::string streamData(const std::string& text)
{
  const size_t start = text.find("stream\r\n") + 8;
  const size_t end = text.rfind("\r\nendstream");
  return text.substr(start, end - start);
}

std::string indirectText(PDFObject* object)
{
  PDFIStreamPtr out;
  PDFMemoryStream::createObject(out);
  PDFVersion version(14);
  object->writeIndirectObject(out.get(), &version);
  return bytesOf(out.get());
}

class StreamTest : public ::testing::Test
{
protected:
  PDFSmartPtr<PDFRGBStream> plainStream()
  {
    doc.m_flateStreams = false;
    doc.m_asciiHexStreams = false;
    PDFSmartPtr<PDFRGBStream> stream;
    PDFRGBStream::createObject(stream, &doc, true);
    return stream;
  }
  PDFDocument doc;
};
} // namespace

TEST_F(StreamTest, UnfilteredStreamsWriteLengthAndBytes)
{
  PDFSmartPtr<PDFRGBStream> empty = plainStream();
  EXPECT_EQ("1 0 obj\r\n<<\r\n/Length 0\r\n>>\r\nstream\r\n\r\nendstream\r\nendobj",
            indirectText(empty.get()));
  PDFSmartPtr<PDFRGBStream> rgb = plainStream();
  rgb->writePixel(1, 2, 3);
  EXPECT_EQ(std::string("2 0 obj\r\n<<\r\n/Length 3\r\n>>\r\nstream\r\n\x01\x02\x03\r\nendstream"
                        "\r\nendobj"),
            indirectText(rgb.get()));
}

TEST_F(StreamTest, HexFilterOfAnEmptyAndAShortStream)
{
  PDFSmartPtr<PDFRGBStream> stream = plainStream();
  stream->addFilter("ASCIIHexDecode");
  std::string text = indirectText(stream.get());
  EXPECT_NE(std::string::npos, text.find("/Length 1\r\n/Filter /ASCIIHexDecode\r\n"));
  EXPECT_EQ(">", streamData(text));

  PDFIStreamPtr data = memoryWith(std::string("\x00\xAB\x7F", 3));
  PDFStreamFilterPtr hex = doc.findFilter("ASCIIHexDecode");
  ASSERT_TRUE(hex->encode(data.get(), nullptr));
  EXPECT_EQ("00AB7F>", bytesOf(data.get()));
  ASSERT_TRUE(hex->decode(data.get(), nullptr));
  EXPECT_EQ(std::string("\x00\xAB\x7F", 3), bytesOf(data.get()));

  PDFIStreamPtr large = memoryWith(std::string(100000, 'x'));
  ASSERT_TRUE(hex->encode(large.get(), nullptr));
  const std::string encoded = bytesOf(large.get());
  EXPECT_EQ(200001u, encoded.size());
  EXPECT_EQ(std::string::npos, encoded.find_first_of("\r\n ")) << "one line, no blanks";
}

TEST_F(StreamTest, DefaultFiltersRoundTripAndListNewestFirst)
{
  PDFContentStreamPtr content;
  PDFContentStream::createObject(content, &doc, true);
  for (int i = 0; i < 50; ++i)
    content->moveTo(true, i, i);
  const std::string plain = bytesOf(content->getDataStream().get());
  const std::string text = indirectText(content.get());
  EXPECT_NE(std::string::npos, text.find("/Filter [/ASCIIHexDecode /FlateDecode ]"));
  const std::string data = streamData(text);
  EXPECT_EQ(1u, data.size() % 2) << "twice the zlib size plus the end marker";
  EXPECT_NE(std::string::npos, text.find("/Length " + std::to_string(data.size()) + "\r\n"));
  PDFIStreamPtr back = memoryWith(data);
  ASSERT_TRUE(doc.findFilter("ASCIIHexDecode")->decode(back.get(), nullptr));
  EXPECT_EQ(plain, inflateAll(bytesOf(back.get())));

  PDFSmartPtr<PDFRGBStream> swapped = plainStream();
  swapped->addFilter("ASCIIHexDecode");
  swapped->addFilter("FlateDecode");
  swapped->writePixel(9, 9, 9);
  const std::string swappedText = indirectText(swapped.get());
  EXPECT_NE(std::string::npos, swappedText.find("/Filter [/FlateDecode /ASCIIHexDecode ]"));
  EXPECT_EQ("090909>", inflateAll(streamData(swappedText))) << "the hex filter ran first";
}

TEST_F(StreamTest, DecodeParametersRunParallelToFilters)
{
  PDFSmartPtr<PDFRGBStream> stream = plainStream();
  PDFSmartPtr<PDFCCITTFaxDecodeParameters> fax;
  PDFCCITTFaxDecodeParameters::createObject(fax, &doc);
  fax->setInteger("K", -1);
  stream->addFilter("CCITTFaxDecode", fax);
  EXPECT_EQ("/CCITTFaxDecode", written(stream->getDictionary()->findItem("Filter").get()));
  EXPECT_EQ(fax.get(), stream->getDictionary()->findItem("DecodeParms").get());
  stream->addFilter("ASCIIHexDecode");
  EXPECT_EQ("[null <<\r\n/K -1\r\n>> ]",
            written(stream->getDictionary()->findItem("DecodeParms").get()));
  EXPECT_EQ(2u, stream->getFilterCount());
  PDFObjectPtr parms;
  EXPECT_TRUE(stream->getDecodeParms(0, parms));
  EXPECT_TRUE(parms.isNull()) << "a null element is given as null";
  EXPECT_TRUE(stream->getDecodeParms(1, parms));
  EXPECT_EQ(fax.get(), parms.get());
  EXPECT_FALSE(stream->getDecodeParms(2, parms)) << "an index equal to the count";
  NyAnsiString name;
  EXPECT_TRUE(stream->getFilterName(1, name));
  EXPECT_STREQ("CCITTFaxDecode", name.c_str());
}

TEST_F(StreamTest, PrivateKeysAreConsumedAndEmptyParametersDropped)
{
  PDFSmartPtr<PDFRGBStream> stream = plainStream();
  stream->writePixel(1, 2, 3);
  PDFSmartPtr<PDFFlateDecodeParameters> flate;
  PDFFlateDecodeParameters::createObject(flate, &doc);
  flate->setBoolean("TmpAlreadyEncoded", true);
  stream->addFilter("FlateDecode", flate);
  stream->addFilter("ASCIIHexDecode");
  const std::string text = indirectText(stream.get());
  EXPECT_EQ(std::string::npos, text.find("DecodeParms")) << text;
  EXPECT_EQ(std::string::npos, text.find("Tmp")) << text;
  EXPECT_EQ("010203>", streamData(text)) << "already encoded data stay as they are";
}

TEST_F(StreamTest, UnknownFilterWritesNothingOfTheStream)
{
  PDFSmartPtr<PDFRGBStream> stream = plainStream();
  stream->addFilter("RunLengthDecode");
  PDFIStreamPtr out;
  PDFMemoryStream::createObject(out);
  PDFVersion version(14);
  EXPECT_FALSE(stream->writeObject(out.get(), &version));
  EXPECT_EQ(0u, out->length());
}

TEST(PDFFlate, EncodeDecodeAndTheirEdges)
{
  PDFDocument doc;
  PDFStreamFilterPtr flate = doc.findFilter("FlateDecode");
  PDFIStreamPtr empty = memoryWith("");
  ASSERT_TRUE(flate->encode(empty.get(), nullptr));
  EXPECT_EQ(std::string("\x78\x01\x03\x00\x00\x00\x00\x01", 8), bytesOf(empty.get()));

  std::string random(3000, '\0');
  for (size_t i = 0; i < random.size(); ++i)
    random[i] = static_cast<char>((i * 7919u) >> 3);
  PDFIStreamPtr data = memoryWith(random);
  ASSERT_TRUE(flate->encode(data.get(), nullptr));
  ASSERT_TRUE(flate->decode(data.get(), nullptr));
  EXPECT_EQ(random, bytesOf(data.get()));

  PDFIStreamPtr notZlib = memoryWith("plain text, not compressed");
  EXPECT_FALSE(flate->decode(notZlib.get(), nullptr));
  EXPECT_EQ("plain text, not compressed", bytesOf(notZlib.get()));

  // A stream cut short gives what was inflated so far.
  PDFIStreamPtr whole = memoryWith(std::string(5000, 'a') + std::string(5000, 'b'));
  ASSERT_TRUE(flate->encode(whole.get(), nullptr));
  std::string cut = bytesOf(whole.get());
  cut.resize(cut.size() - 6);
  PDFIStreamPtr shortened = memoryWith(cut);
  ASSERT_TRUE(flate->decode(shortened.get(), nullptr));
  EXPECT_EQ(std::string(5000, 'a'), bytesOf(shortened.get()).substr(0, 5000));
}

TEST(PDFFlate, LowMemoryWayUsesTheOutputTailAndRestoresIt)
{
  PDFDocument doc;
  NyMemoryStreamPtr output = NyMemoryStream::createNew(2048);
  output->putBytes("head", 4);
  doc.prepareOutput(output.get());
  PDFFlateDecodeFilter* flate =
      static_cast<PDFFlateDecodeFilter*>(doc.findFilter("FlateDecode").get());
  const std::string plain(20000, 'z');
  PDFIStreamPtr data = memoryWith(plain);
  ASSERT_TRUE(flate->encodeLowMemory(data.get()));
  EXPECT_EQ(plain, inflateAll(bytesOf(data.get())));
  EXPECT_EQ(4u, output->length()) << "the scratch tail is cut back";
  EXPECT_EQ(4u, output->tell());

  PDFDocument noOutput;
  PDFFlateDecodeFilter* lonely =
      static_cast<PDFFlateDecodeFilter*>(noOutput.findFilter("FlateDecode").get());
  EXPECT_THROW(lonely->encodeLowMemory(data.get()), NyError);
}

TEST(PDFDCT, JpegReplacesTheTripletsAndConsumesItsKeys)
{
  PDFDocument doc;
  std::string rgb;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      rgb += std::string{char(x * 16), char(y * 16), char(128)};
  PDFIStreamPtr data = memoryWith(rgb);
  PDFSmartPtr<PDFDCTDecodeParameters> parms;
  PDFDCTDecodeParameters::createObject(parms, &doc);
  parms->setInteger("TmpWidth", 16);
  parms->setInteger("TmpHeight", 16);
  parms->setInteger("TmpQuality", 90);
  ASSERT_TRUE(doc.findFilter("DCTDecode")->encode(data.get(), parms));
  const std::string jpeg = bytesOf(data.get());
  EXPECT_EQ(std::string("\xFF\xD8\xFF"), jpeg.substr(0, 3));
  EXPECT_TRUE(parms->isEmpty());

  PDFSmartPtr<PDFDCTDecodeParameters> incomplete;
  PDFDCTDecodeParameters::createObject(incomplete, &doc);
  incomplete->setInteger("TmpWidth", 16);
  EXPECT_FALSE(doc.findFilter("DCTDecode")->encode(data.get(), incomplete));
}

TEST(PDFTempFileStream, MovesIntoAFileAtFourMebibytesAndDeletesIt)
{
  PDFDocument doc;
  TempFile base(".pdf");
  doc.setTempFileBase(NyString(base.path.c_str(), CP_UTF_8));
  PDFSmartPtr<PDFTempFileStream> small(new PDFTempFileStream(&doc));
  const std::string almost(4194303, 'q');
  small->writeBytes(almost.data(), static_cast<NyUInt32>(almost.size()));
  EXPECT_FALSE(small->isInFile());

  NyString fileName;
  {
    PDFSmartPtr<PDFTempFileStream> big(new PDFTempFileStream(&doc));
    big->writeBytes("abc", 3);
    big->writeBytes(almost.data(), static_cast<NyUInt32>(almost.size()));
    ASSERT_TRUE(big->isInFile());
    fileName = big->tempFileName();
    ASSERT_FALSE(fileName.isEmpty());
    EXPECT_EQ(0, access(NyAnsiString(fileName, CP_UTF_8).c_str(), F_OK));
    EXPECT_EQ(4194306u, big->length());
    EXPECT_EQ("abcq", bytesOf(big.get()).substr(0, 4)) << "the memory content moved along";
  }
  EXPECT_NE(0, access(NyAnsiString(fileName, CP_UTF_8).c_str(), F_OK)) << "deleted with the stream";
}

TEST_F(StreamTest, DecodingUndoesTheFiltersInListOrder)
{
  doc.m_flateStreams = true;
  doc.m_asciiHexStreams = true;
  PDFSmartPtr<PDFRGBStream> stream;
  PDFRGBStream::createObject(stream, &doc, true);
  for (int i = 0; i < 100; ++i)
    stream->writePixel(static_cast<NyUInt8>(i), 7, 9);
  const std::string plain = bytesOf(stream->getDataStream().get());
  indirectText(stream.get());
  EXPECT_NE(plain, bytesOf(stream->getDataStream().get()));
  ASSERT_TRUE(stream->decodeData());
  EXPECT_EQ(plain, bytesOf(stream->getDataStream().get()));
}
