// PDFObject: the object model of the PDF writer: counted objects, type codes, direct and
// indirect variants with lazy object numbers, and the writer's exception.
//
// Every object of a PDF file is a PDFObject used through one of two variants: a direct one is
// written in place wherever it is used, an indirect one is registered with its document when it
// is created, gets an object number the first time it is referred to or written, is written once
// in the body of the file ("n 0 obj ... endobj") and appears elsewhere as "n 0 R". Objects are
// counted by PDFSmartPtr with plain integers: one document and all its objects belong to one
// thread. Containers that hold each other are broken up by dropReferences before the document
// goes. The PDFVersion handed to every write is the version of the file being written.
#ifndef PDF_OBJECT_H
#define PDF_OBJECT_H

#include "NyTypes.h"

#include <utility>

namespace QS_PDF
{
class PDFDocument;
class PDFIStream;

// The writer's exception: one error code (see pdfErrorText).
class PdfException
{
public:
  explicit PdfException(NyInt32 code) : m_code(code) {}
  NyInt32 code() const { return m_code; }

private:
  NyInt32 m_code;
};

// The text shown for a writer error code: 0 to 8 have their own text, any other code gives
// "Undefined error.".
const char* pdfErrorText(NyInt32 code);

// The version of the file being written: 0 for none, 10 to 17 for PDF 1.0 to 1.7.
class PDFVersion
{
public:
  PDFVersion() : m_version(0) {}
  explicit PDFVersion(NyInt32 version) : m_version(version) {}
  void set(NyInt32 version) { m_version = version; }
  NyInt32 get() const { return m_version; }

private:
  NyInt32 m_version;
};

// Counted pointer to a writer object. A conversion between related classes is an unchecked
// static conversion; use dynamic_cast on get() where the class is not known.
template <class T> class PDFSmartPtr
{
public:
  PDFSmartPtr() : m_p(nullptr) {}
  PDFSmartPtr(std::nullptr_t) : m_p(nullptr) {}
  PDFSmartPtr(T* p) : m_p(p) { addRef(); }
  PDFSmartPtr(const PDFSmartPtr& other) : m_p(other.m_p) { addRef(); }
  PDFSmartPtr(PDFSmartPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
  template <class U> PDFSmartPtr(const PDFSmartPtr<U>& other) : m_p(static_cast<T*>(other.get()))
  {
    addRef();
  }
  ~PDFSmartPtr() { release(); }

  PDFSmartPtr& operator=(const PDFSmartPtr& other)
  {
    PDFSmartPtr copy(other);
    std::swap(m_p, copy.m_p);
    return *this;
  }
  PDFSmartPtr& operator=(PDFSmartPtr&& other) noexcept
  {
    std::swap(m_p, other.m_p);
    return *this;
  }
  PDFSmartPtr& operator=(T* p)
  {
    PDFSmartPtr copy(p);
    std::swap(m_p, copy.m_p);
    return *this;
  }
  template <class U> PDFSmartPtr& operator=(const PDFSmartPtr<U>& other)
  {
    PDFSmartPtr copy(static_cast<T*>(other.get()));
    std::swap(m_p, copy.m_p);
    return *this;
  }

  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  bool isNull() const { return m_p == nullptr; }
  explicit operator bool() const { return m_p != nullptr; }
  void release()
  {
    T* p = m_p;
    m_p = nullptr;
    if (p) p->releaseRef();
  }
  bool operator==(const PDFSmartPtr& other) const { return m_p == other.m_p; }
  bool operator!=(const PDFSmartPtr& other) const { return m_p != other.m_p; }

private:
  void addRef()
  {
    if (m_p) m_p->addRef();
  }
  T* m_p;
};

// Root of the writer's classes: the reference count and the type code queries.
class PDFBaseObject
{
public:
  enum
  {
    kTypeCode = 52
  };
  PDFBaseObject() : m_refCount(0) {}
  PDFBaseObject(const PDFBaseObject&) = delete;
  PDFBaseObject& operator=(const PDFBaseObject&) = delete;
  virtual ~PDFBaseObject() = default;

  // True for the class's own code and the codes of its PDF base classes (52 for every class,
  // 53 for every PDFObject).
  virtual bool isOfType(int code) const { return code == kTypeCode; }
  virtual int objectType() const { return kTypeCode; }
  // Called once by the create function right after construction and registration.
  virtual void initObject() {}

  void addRef() { ++m_refCount; }
  void releaseRef()
  {
    if (--m_refCount == 0) delete this;
  }
  NyInt32 refCount() const { return m_refCount; }

private:
  NyInt32 m_refCount;
};

// Declares the type code of a class and extends the isOfType chain of its base.
#define PDF_DECLARE_TYPE(Class, Base, Code)                                                        \
public:                                                                                            \
  enum                                                                                             \
  {                                                                                                \
    kTypeCode = Code                                                                               \
  };                                                                                               \
  bool isOfType(int code) const override                                                           \
  {                                                                                                \
    return code == Code || Base::isOfType(code);                                                   \
  }                                                                                                \
  int objectType() const override                                                                  \
  {                                                                                                \
    return Code;                                                                                   \
  }

// Declares the create function createObject(out, document, indirect) of a concrete class.
#define PDF_DECLARE_CREATE(Class)                                                                  \
public:                                                                                            \
  static void createObject(PDFSmartPtr<Class>& out, PDFDocument* doc, bool indirect = false)       \
  {                                                                                                \
    pdfCreateObject<Class>(out, doc, indirect);                                                    \
  }

// Every object that can appear in a PDF file.
class PDFObject : public PDFBaseObject
{
  PDF_DECLARE_TYPE(PDFObject, PDFBaseObject, 53)
public:
  PDFObject() : m_pDocument(nullptr) {}

  // The object number, assigned on first need (indirect objects only); others leave `number`.
  virtual NyUInt32 getObjectNumber(NyUInt32& number) { return number; }
  // The object's own syntax.
  virtual bool writeObject(PDFIStream* stream, const PDFVersion* version) = 0;
  // "n 0 R" for an indirect object; nothing (false) otherwise.
  virtual bool writeReference(PDFIStream*, const PDFVersion*) { return false; }
  // "n 0 obj", CR LF, the object, CR LF, "endobj" for an indirect object; nothing otherwise.
  virtual bool writeIndirectObject(PDFIStream*, const PDFVersion*) { return false; }
  virtual bool isIndirect() const { return false; }
  virtual PDFDocument* document() const { return m_pDocument; }
  // A null document is ignored: the stored document stays.
  virtual void setDocument(PDFDocument* doc)
  {
    if (doc) m_pDocument = doc;
  }
  // Releases the objects this object holds (called on the whole body before the document goes).
  virtual void dropReferences() {}

  // Writes the object where it is used: its reference when indirect, else in full. A null
  // object writes nothing.
  static bool writeInPlace(PDFObject* object, PDFIStream* stream, const PDFVersion* version);

private:
  PDFDocument* m_pDocument;
};

typedef PDFSmartPtr<PDFObject> PDFObjectPtr;

// Hands the document's next object number (defined with the document).
NyInt32 pdfNewObjectNumber(PDFDocument* doc);
// Registers an indirect object with the document's body (defined with the document).
void pdfAddObject(PDFDocument* doc, const PDFObjectPtr& object);
// Writes "%d %d" with the number and generation 0 (nothing for 0).
void pdfWriteObjectNumber(PDFIStream* stream, NyUInt32 number);
void pdfWriteIndirectHeader(PDFIStream* stream, NyUInt32 number);
void pdfWriteIndirectFooter(PDFIStream* stream);

// The direct variant of a class: written in place wherever it is used.
template <class T> class PDFDirectLinkedObj : public T
{
public:
  template <class... Args>
  explicit PDFDirectLinkedObj(Args&&... args) : T(std::forward<Args>(args)...)
  {
  }
  bool writeReference(PDFIStream*, const PDFVersion*) override { return false; }
  bool isIndirect() const override { return false; }
};

// The indirect variant: numbered lazily, written once in the body, referred to as "n 0 R".
template <class T> class PDFIndirectLinkedObj : public T
{
public:
  template <class... Args>
  explicit PDFIndirectLinkedObj(Args&&... args) : T(std::forward<Args>(args)...), m_objectNumber(0)
  {
  }

  NyUInt32 getObjectNumber(NyUInt32& number) override
  {
    number = ensureNumber();
    return number;
  }
  bool writeReference(PDFIStream* stream, const PDFVersion*) override
  {
    pdfWriteObjectNumber(stream, ensureNumber());
    pdfWriteReferenceSuffix(stream);
    return true;
  }
  bool writeIndirectObject(PDFIStream* stream, const PDFVersion* version) override
  {
    pdfWriteIndirectHeader(stream, ensureNumber());
    T::writeObject(stream, version);
    pdfWriteIndirectFooter(stream);
    return true;
  }
  bool isIndirect() const override { return true; }

private:
  static void pdfWriteReferenceSuffix(PDFIStream* stream);
  NyUInt32 ensureNumber()
  {
    if (m_objectNumber == 0 && this->document())
      m_objectNumber = static_cast<NyUInt32>(pdfNewObjectNumber(this->document()));
    return m_objectNumber;
  }
  NyUInt32 m_objectNumber;
};

void pdfWriteReferenceSuffixImpl(PDFIStream* stream);
template <class T> void PDFIndirectLinkedObj<T>::pdfWriteReferenceSuffix(PDFIStream* stream)
{
  pdfWriteReferenceSuffixImpl(stream);
}

// The create function shared by all classes: the chosen variant, registered with the document
// when indirect, then initObject; when initObject throws, `out` is released.
template <class T> void pdfCreateObject(PDFSmartPtr<T>& out, PDFDocument* doc, bool indirect)
{
  if (indirect)
  {
    out = new PDFIndirectLinkedObj<T>();
    pdfAddObject(doc, PDFObjectPtr(out.get()));
  }
  else
  {
    out = new PDFDirectLinkedObj<T>();
    out->setDocument(doc);
  }
  try
  {
    out->initObject();
  }
  catch (...)
  {
    out.release();
    throw;
  }
}

} // namespace QS_PDF

#endif
