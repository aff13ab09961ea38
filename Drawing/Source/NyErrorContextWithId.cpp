// NyErrorContextWithId: the text and the raising of errors about one drawing object.
#include "NyErrorContextWithId.h"

#include "NyRxObject.h"

NyErrorContextWithId::NyErrorContextWithId(NyResult code, const NyDbObjectId& id,
                                           const NyString& name)
    : m_id(id), m_name(name), m_handle(id.isNull() ? NyDbHandle() : id.getHandle()), m_code(code)
{
}

NyString NyErrorContextWithId::description() const
{
  NyString text = nyFormatMessage(static_cast<unsigned int>(m_code), nullptr);
  text += L": <";
  text += m_name.isEmpty() ? NyString(L"object") : m_name;
  text += L"> (";
  text += m_handle.ascii();
  text += L")";
  return text;
}

NyError_WithId::NyError_WithId(NyResult code, const NyDbObjectId& id, const NyString& name)
{
  attach(new NyRxObjectImpl<NyErrorContextWithId>(code, id, name));
}

NyDbObjectId NyError_WithId::objectId() const
{
  const NyErrorContextWithId* withId = dynamic_cast<const NyErrorContextWithId*>(context());
  return withId ? withId->objectId() : NyDbObjectId();
}
