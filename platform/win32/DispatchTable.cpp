/*
 * Registers members and runs their handlers by dispid. A dispid is the member's position in
 * members_ plus one, which holds because members are only appended. Invoke settles the dispid, the
 * kind of call, the argument count and the conversions in that order, so a handler runs only with
 * arguments of the declared types.
 */
#include "win32/DispatchTable.h"

#include <utility>

void DispatchTable::AddProperty(const std::string& name, VARTYPE type, Handler get, Handler put)
{
    members_.push_back({static_cast<DISPID>(members_.size() + 1), name, Kind::Property, {}, type, std::move(get),
                        std::move(put)});
}

void DispatchTable::AddMethod(const std::string& name, VARTYPE resultType, std::vector<VARTYPE> argumentTypes,
                              Handler call)
{
    // The method's handler goes in the get slot, which Invoke uses for every call but a put.
    members_.push_back({static_cast<DISPID>(members_.size() + 1), name, Kind::Method, std::move(argumentTypes),
                        resultType, std::move(call), nullptr});
}

DISPID DispatchTable::GetIdOfName(const std::string& name) const
{
    // With duplicate names the first one added wins; a later one is still reachable by its dispid.
    for (const Member& member : members_) {
        if (member.name == name) {
            return member.dispid;
        }
    }
    return 0;
}

DispatchTable::Result DispatchTable::Invoke(DISPID dispid, Call call, const std::vector<Variant>& arguments) const
{
    if (dispid < 1 || dispid > static_cast<DISPID>(members_.size())) {
        return {Status::UnknownMember, {}};
    }
    const Member& member = members_[static_cast<std::size_t>(dispid - 1)];
    const bool isMethod = member.kind == Kind::Method;
    if (isMethod != (call == Call::Method)) {
        return {Status::UnknownMember, {}};
    }
    // A put takes one argument of the property's own type. A get uses argumentTypes, which
    // AddProperty leaves empty, so passing it an argument ends in BadArgumentCount.
    const std::vector<VARTYPE> types =
        call == Call::PropertyPut ? std::vector<VARTYPE>{member.resultType} : member.argumentTypes;
    if (arguments.size() != types.size()) {
        return {Status::BadArgumentCount, {}};
    }
    std::vector<Variant> converted;
    for (std::size_t i = 0; i < types.size(); ++i) {
        std::optional<Variant> value = arguments[i].ChangeType(types[i]);
        if (!value) {
            return {Status::TypeMismatch, {}};
        }
        converted.push_back(std::move(*value));
    }
    const Handler& handler = call == Call::PropertyPut ? member.put : member.get;
    return {Status::Ok, handler(converted)};
}
