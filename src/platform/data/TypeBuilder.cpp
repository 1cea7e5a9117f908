/*
 * A builder marks its class's TypeInfo complete when destroyed, which makes later builders skip.
 */
#include "platform/data/TypeBuilder.h"

namespace qd {

TypeBuilderBase::TypeBuilderBase(std::type_index type, const std::string& name)
    : info(&TypeRegistry::Instance().Declare(type, name)), skip(info->complete) {}

TypeBuilderBase::~TypeBuilderBase() { info->complete = true; }

}  // namespace qd
