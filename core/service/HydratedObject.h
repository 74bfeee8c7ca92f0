#pragma once
// The base of every class a protocol definition may map a JSON key to. The decoder creates such
// objects by class name and fills them through setters named after the JSON keys
// (see HydratorClassRegistry).
class HydratedObject {
public:
    virtual ~HydratedObject() = default;
};
