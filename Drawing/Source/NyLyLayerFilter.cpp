// Layer filters, the two generated filters and layer groups: names, nesting, verdicts, and the
// item lists that filters write to and read from a DXF filer.
#include "NyLyLayerFilterImpl.h"

#include "NyDbFileNames.h"
#include "NyDbFiler.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbObject.h"
#include "NyError.h"
#include "NyRxClass.h"

namespace
{
// Characters that a filter name may not hold.
const wchar_t kRefusedNameCharacters[] = L"<>/\\\":;?*|,=`";

// The filer has no more items: its next group code is 0 or below (no stored item list carries
// a group 0). The item is pushed back when there is one.
bool atEnd(NyDbDxfFiler* filer)
{
  const int code = filer->nextItem();
  if (code <= 0) return true;
  filer->pushBackItem();
  return false;
}

template <class T> NyRxObjectPtr makeCounted()
{
  return NyRxObjectPtr(static_cast<NyRxObject*>(new NyRxObjectImpl<T>()), kNyRxObjAttach);
}
} // namespace

// A filter class registered under `RegName`, created as a counted object.
#define NY_LY_DEFINE_MEMBERS(ClassName, ParentClass, RegName, dxfName)                             \
  NY_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                                   \
  NyRxObjectPtr ClassName::pseudoConstructor()                                                     \
  {                                                                                                \
    return makeCounted<ClassName>();                                                               \
  }                                                                                                \
  NY_DB_DEFINE_INIT_MEMBERS(ClassName, ParentClass, RegName, &ClassName::pseudoConstructor, 0, 0,  \
                            0, dxfName, L"", 0)

NY_LY_DEFINE_MEMBERS(NyLyLayerFilter, NyRxObject, NyDbNames::kLayerFilterClass,
                     NyDbNames::kLayerFilterClass)
NY_LY_DEFINE_MEMBERS(NyLyRootFilter, NyLyLayerFilter, L"NyLyRootFilter", L"")
NY_LY_DEFINE_MEMBERS(NyLyInUseFilter, NyLyLayerFilter, L"NyLyInUseFilter", L"")
NY_LY_DEFINE_MEMBERS(NyLyLayerGroup, NyLyLayerFilter, NyDbNames::kLayerGroupClass,
                     NyDbNames::kLayerGroupClass)

// ---------------------------------------------------------------------------------------------
// Implementation object

NyLyLayerFilterImpl::NyLyLayerFilterImpl() : m_parent(nullptr), m_tree(nullptr), m_database(nullptr)
{
}

NyLyLayerFilterImpl::~NyLyLayerFilterImpl()
{
  delete m_tree;
}

bool NyLyLayerFilterImpl::setName(const NyString& name)
{
  if (name.findOneOf(kRefusedNameCharacters) >= 0) return false;
  m_name = name;
  return true;
}

void NyLyLayerFilterImpl::addNested(NyLyLayerFilter* filter)
{
  m_nested.append(NyLyLayerFilterPtr(filter));
}

void NyLyLayerFilterImpl::removeNested(NyLyLayerFilter* filter)
{
  for (NyUInt32 i = 0; i < m_nested.length(); ++i)
  {
    if (m_nested[i].get() == filter)
    {
      m_nested.removeAt(i);
      break;
    }
  }
}

bool NyLyLayerFilterImpl::parentAccepts(NyDbLayerTableRecord* layer) const
{
  return m_parent == nullptr || m_parent->filter(layer);
}

bool NyLyLayerFilterImpl::filter(NyDbLayerTableRecord* layer) const
{
  if (!parentAccepts(layer)) return false;
  if (m_tree == nullptr) return true;
  NyDbDatabase* database = m_database ? m_database : layer->database();
  return m_tree->evaluate(layer, database);
}

NyResult NyLyLayerFilterImpl::setFilterExpression(const NyString& expression)
{
  if (expression.isEmpty())
  {
    delete m_tree;
    m_tree = nullptr;
    m_expression = expression;
    return eOk;
  }
  NyArray<NyLyAndExpr*> terms;
  if (parseFilterExpression(expression, terms) != eOk) return eInvalidInput;
  delete m_tree;
  m_tree = new NyLyBoolExprImpl(terms);
  m_expression = expression;
  return eOk;
}

NyResult NyLyLayerFilterImpl::readFrom(NyDbDxfFiler* filer)
{
  while (!atEnd(filer))
  {
    const int code = filer->nextItem();
    NyString text;
    switch (code)
    {
    case 300:
      filer->rdString(text);
      setName(text);
      break;
    case 301:
      filer->rdString(text);
      setFilterExpression(text);
      break;
    case 90:
      filer->rdInt32();
      break;
    default:
      break;
    }
  }
  m_database = filer->database();
  return eOk;
}

void NyLyLayerFilterImpl::writeTo(NyDbDxfFiler* filer) const
{
  filer->wrInt32(90, 1);
  filer->wrString(300, m_name);
  filer->wrString(301, m_expression);
}

bool NyLyGroupFilterImpl::filter(NyDbLayerTableRecord* layer) const
{
  if (!parentAccepts(layer)) return false;
  return m_layerIds.contains(layer->objectId());
}

NyResult NyLyGroupFilterImpl::readFrom(NyDbDxfFiler* filer)
{
  while (!atEnd(filer))
  {
    const int code = filer->nextItem();
    NyString text;
    switch (code)
    {
    case 300:
      filer->rdString(text);
      setName(text);
      break;
    case 330:
      addLayerId(filer->rdObjectId());
      break;
    case 90:
      filer->rdInt32();
      break;
    default:
      break;
    }
  }
  return eOk;
}

void NyLyGroupFilterImpl::writeTo(NyDbDxfFiler* filer) const
{
  filer->wrInt32(90, 1);
  filer->wrString(300, m_name);
  for (const NyDbObjectId& id : m_layerIds)
    filer->wrObjectId(330, id);
}

// ---------------------------------------------------------------------------------------------
// Public filters

NyLyLayerFilter::NyLyLayerFilter() : m_pImpl(new NyLyLayerFilterImpl()) {}

NyLyLayerFilter::NyLyLayerFilter(NyLyLayerFilterImpl* impl) : m_pImpl(impl) {}

NyLyLayerFilter::~NyLyLayerFilter()
{
  delete m_pImpl;
}

NyString NyLyLayerFilter::name() const
{
  return m_pImpl->name();
}

bool NyLyLayerFilter::setName(const NyString& name)
{
  return m_pImpl->setName(name);
}

bool NyLyLayerFilter::traitA() const
{
  return m_pImpl->traitA();
}

NyLyLayerFilter* NyLyLayerFilter::parent() const
{
  return m_pImpl->parent();
}

const NyLyLayerFilterArray& NyLyLayerFilter::nestedFilters() const
{
  return m_pImpl->nestedFilters();
}

void NyLyLayerFilter::addNested(NyLyLayerFilter* filter)
{
  m_pImpl->addNested(filter);
  if (filter != nullptr) filter->m_pImpl->setParent(this);
}

void NyLyLayerFilter::removeNested(NyLyLayerFilter* filter)
{
  m_pImpl->removeNested(filter);
  if (filter != nullptr) filter->m_pImpl->setParent(nullptr);
}

bool NyLyLayerFilter::traitB() const
{
  return m_pImpl->traitB();
}

bool NyLyLayerFilter::isGenerated() const
{
  return m_pImpl->isGenerated();
}

bool NyLyLayerFilter::traitC() const
{
  return m_pImpl->traitC();
}

bool NyLyLayerFilter::traitD() const
{
  return m_pImpl->traitD();
}

bool NyLyLayerFilter::traitE() const
{
  return m_pImpl->traitE();
}

bool NyLyLayerFilter::holdsLayerIds() const
{
  return m_pImpl->holdsLayerIds();
}

bool NyLyLayerFilter::filter(NyDbLayerTableRecord* layer) const
{
  return m_pImpl->filter(layer);
}

NyString NyLyLayerFilter::filterExpression() const
{
  return m_pImpl->filterExpression();
}

NyResult NyLyLayerFilter::setFilterExpression(const NyString& expression)
{
  return m_pImpl->setFilterExpression(expression);
}

bool NyLyLayerFilter::isSameAs(const NyLyLayerFilter* other) const
{
  return other != nullptr && m_pImpl->isSameAs(other->m_pImpl);
}

NyResult NyLyLayerFilter::readFrom(NyDbDxfFiler* filer)
{
  return m_pImpl->readFrom(filer);
}

void NyLyLayerFilter::writeTo(NyDbDxfFiler* filer) const
{
  m_pImpl->writeTo(filer);
}

const NyLyBoolExpr* NyLyLayerFilter::filterExpressionTree() const
{
  return m_pImpl->filterExpressionTree();
}

NyLyRootFilter::NyLyRootFilter()
{
  setName(L"All");
}

bool NyLyRootFilter::filter(NyDbLayerTableRecord*) const
{
  return true;
}

NyLyInUseFilter::NyLyInUseFilter()
{
  setName(L"All Used Layers");
  setFilterExpression(L"USED == \"TRUE\"");
}

bool NyLyInUseFilter::filter(NyDbLayerTableRecord* layer) const
{
  return layer->isInUse();
}

NyLyLayerGroup::NyLyLayerGroup() : NyLyLayerFilter(new NyLyGroupFilterImpl()) {}

void NyLyLayerGroup::addLayerId(const NyDbObjectId& id)
{
  static_cast<NyLyGroupFilterImpl*>(filterImpl())->addLayerId(id);
}

void NyLyLayerGroup::removeLayerId(const NyDbObjectId& id)
{
  static_cast<NyLyGroupFilterImpl*>(filterImpl())->removeLayerId(id);
}

const NyArray<NyDbObjectId>& NyLyLayerGroup::layerIds() const
{
  return static_cast<NyLyGroupFilterImpl*>(filterImpl())->layerIds();
}
