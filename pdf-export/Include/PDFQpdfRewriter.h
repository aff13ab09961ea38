// PDFQpdfRewriter: the second pass over a finished PDF through QPDF, which writes it again
// linearised and/or encrypted with a user and an owner password and permission flags.
//
// The passwords are used for this call only: the narrow copies made for QPDF are wiped before
// the call returns, and nothing of them is logged.
#ifndef PDF_QPDF_REWRITER_H
#define PDF_QPDF_REWRITER_H

#include "PDFObject.h"
#include "NyResult.h"
#include "NyStreamBuf.h"

namespace QS_PDF
{
namespace QS_PDF_HELPER_FUNCS
{

// Seven flags, each 0 or 1: extract, assemble, annotate and fill forms, fill form fields,
// other modifications, print in full quality, print in low quality.
struct PdfPermissions
{
  NyUInt8 flags[7] = {1, 1, 1, 1, 1, 1, 1};
};

// Reads `input` from its start and writes the rewritten file to `output`. Encryption is set
// when a password is given and the version is above 12: R2 for 1.3, R3 for 1.4, R4 (RC4) for
// 1.5, R4 (AES) for 1.6, R6 (AES-256) for 1.7. Answers eOk, eNotImplementedYet when this build
// has no QPDF, or eSecErrorEncryptingData when QPDF cannot read or write the file; on failure
// `output` may hold a partial file, which the caller must not keep.
NyResult rewriteWithQpdf(const NyStreamBufPtr& input, const NyStreamBufPtr& output, bool linearize,
                         const NyString& userPassword, const NyString& ownerPassword,
                         const PdfPermissions& permissions, const PDFVersion& version);

// Whether this build can rewrite files through QPDF.
bool qpdfAvailable();

} // namespace QS_PDF_HELPER_FUNCS
} // namespace QS_PDF

#endif
