#pragma once

#include "win32/Variant.h"
#include "win32/Win32Api.h"

#include <functional>
#include <string>
#include <vector>

using DISPID = long;

// The members of an automation interface: dispids by position from 1, each with its name, kind,
// argument and result types. Invoke converts the arguments to the declared types first.
class TAV_WIN32_API DispatchTable {
public:
    enum class Kind { Property, Method };
    enum class Call { Method, PropertyGet, PropertyPut };
    enum class Status { Ok, UnknownMember, BadArgumentCount, TypeMismatch };

    using Handler = std::function<Variant(const std::vector<Variant>& arguments)>;

    struct Member {
        DISPID dispid;
        std::string name;
        Kind kind;
        std::vector<VARTYPE> argumentTypes; // of a method; a property takes its result type
        VARTYPE resultType;
        Handler get;  // the method itself, or the property's get
        Handler put;  // a property's put
    };

    struct Result {
        Status status = Status::Ok;
        Variant value;
    };

    void AddProperty(const std::string& name, VARTYPE type, Handler get, Handler put);
    void AddMethod(const std::string& name, VARTYPE resultType, std::vector<VARTYPE> argumentTypes, Handler call);

    const std::vector<Member>& Members() const { return members_; }
    // 0 (no member) for an unknown name.
    DISPID GetIdOfName(const std::string& name) const;
    Result Invoke(DISPID dispid, Call call, const std::vector<Variant>& arguments) const;

private:
    std::vector<Member> members_;
};
