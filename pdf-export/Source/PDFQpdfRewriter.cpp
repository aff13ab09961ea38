// PDFQpdfRewriter: QPDF's input source and pipeline over kit streams, and the rewrite.
#include "PDFQpdfRewriter.h"

#include "NyAnsiString.h"
#include "NyError.h"

#include <cstring>
#include <memory>
#include <string>

#ifdef QV_HAVE_QPDF
#include <qpdf/InputSource.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>
#endif

namespace QS_PDF
{
namespace QS_PDF_HELPER_FUNCS
{

#ifdef QV_HAVE_QPDF

namespace
{
// QPDF reads the finished file from a kit stream.
class PdfInputSource : public InputSource
{
public:
  explicit PdfInputSource(const NyStreamBufPtr& stream) : m_stream(stream) {}

  qpdf_offset_t findAndSkipNextEOL() override
  {
    char chunk[10240];
    for (;;)
    {
      const qpdf_offset_t start = tell();
      const size_t n = read(chunk, sizeof(chunk));
      if (n == 0) return tell();
      for (size_t i = 0; i < n; ++i)
      {
        if (chunk[i] != '\r' && chunk[i] != '\n') continue;
        const qpdf_offset_t eol = start + static_cast<qpdf_offset_t>(i);
        seek(eol + 1, SEEK_SET);
        char c;
        while (read(&c, 1) == 1)
        {
          if (c != '\r' && c != '\n')
          {
            unreadCh(c);
            break;
          }
        }
        return eol;
      }
    }
  }
  std::string const& getName() const override { return m_name; }
  qpdf_offset_t tell() override { return static_cast<qpdf_offset_t>(m_stream->tell()); }
  void seek(qpdf_offset_t offset, int whence) override
  {
    m_stream->seek(static_cast<NyInt64>(offset), whence);
  }
  void rewind() override { m_stream->rewind(); }
  size_t read(char* buffer, size_t length) override
  {
    last_offset = tell();
    const NyUInt64 position = m_stream->tell();
    const NyUInt64 size = m_stream->length();
    const NyUInt64 left = size > position ? size - position : 0;
    const size_t n = static_cast<size_t>(length < left ? length : left);
    if (n) m_stream->getBytes(buffer, static_cast<NyUInt32>(n));
    return n;
  }
  void unreadCh(char) override { m_stream->seek(-1, 1); }

private:
  NyStreamBufPtr m_stream;
  std::string m_name;
};

// QPDF writes the new file into a kit stream.
class PdfPipeline : public Pipeline
{
public:
  explicit PdfPipeline(const NyStreamBufPtr& stream) : Pipeline("1", nullptr), m_stream(stream) {}
  void write(unsigned char const* data, size_t length) override
  {
    if (length) m_stream->putBytes(data, static_cast<NyUInt32>(length));
  }
  void finish() override {}

private:
  NyStreamBufPtr m_stream;
};

// A narrow copy of a password that is wiped when it goes.
class SecretText
{
public:
  SecretText(const NyString& text, bool utf8)
  {
    NyAnsiString narrow(text, utf8 ? CP_UTF_8 : CP_CURRENT);
    m_text.assign(narrow.c_str(), static_cast<size_t>(narrow.getLength()));
    wipe(narrow.getBuffer(narrow.getLength()), static_cast<size_t>(narrow.getLength()));
  }
  ~SecretText() { wipe(&m_text[0], m_text.size()); }
  const char* c_str() const { return m_text.c_str(); }

private:
  static void wipe(char* data, size_t n)
  {
    volatile char* p = data;
    for (size_t i = 0; i < n; ++i)
      p[i] = 0;
  }
  std::string m_text;
};
} // namespace

bool qpdfAvailable()
{
  return true;
}

NyResult rewriteWithQpdf(const NyStreamBufPtr& input, const NyStreamBufPtr& output, bool linearize,
                         const NyString& userPassword, const NyString& ownerPassword,
                         const PdfPermissions& permissions, const PDFVersion& version)
{
  if (input.isNull() || output.isNull()) return eInvalidInput;
  try
  {
    QPDF pdf;
    input->rewind();
    pdf.processInputSource(std::make_shared<PdfInputSource>(input), nullptr);
    QPDFWriter writer(pdf);
    PdfPipeline pipeline(output);
    writer.setOutputPipeline(&pipeline);
    writer.setLinearization(linearize);
    const int v = version.get();
    std::unique_ptr<SecretText> user, owner;
    if ((!userPassword.isEmpty() || !ownerPassword.isEmpty()) && v > 12)
    {
      const bool utf8 = v > 16;
      user.reset(new SecretText(userPassword, utf8));
      owner.reset(new SecretText(ownerPassword, utf8));
      const NyUInt8* f = permissions.flags;
      const qpdf_r3_print_e print = f[5] ? qpdf_r3p_full : (f[6] ? qpdf_r3p_low : qpdf_r3p_none);
      if (v == 13)
        writer.setR2EncryptionParametersInsecure(user->c_str(), owner->c_str(),
                                                 print != qpdf_r3p_none, f[4] || f[1], f[0] != 0,
                                                 f[2] || f[3]);
      else if (v == 14)
        writer.setR3EncryptionParametersInsecure(user->c_str(), owner->c_str(), true, f[0], f[1],
                                                 f[2], f[3], f[4], print);
      else if (v == 15 || v == 16)
        writer.setR4EncryptionParametersInsecure(user->c_str(), owner->c_str(), true, f[0], f[1],
                                                 f[2], f[3], f[4], print, true, v == 16);
      else
        writer.setR6EncryptionParameters(user->c_str(), owner->c_str(), true, f[0], f[1], f[2],
                                         f[3], f[4], print, true);
    }
    writer.setObjectStreamMode(qpdf_o_preserve);
    writer.setStreamDataMode(qpdf_s_preserve);
    writer.write();
    return eOk;
  }
  catch (const NyError&)
  {
    return eSecErrorEncryptingData;
  }
  catch (const std::exception&)
  {
    return eSecErrorEncryptingData;
  }
}

#else

bool qpdfAvailable()
{
  return false;
}

NyResult rewriteWithQpdf(const NyStreamBufPtr&, const NyStreamBufPtr&, bool, const NyString&,
                         const NyString&, const PdfPermissions&, const PDFVersion&)
{
  // Without QPDF a protected or linearised file cannot be made: refuse, never write it plain.
  return eNotImplementedYet;
}

#endif

} // namespace QS_PDF_HELPER_FUNCS
} // namespace QS_PDF
