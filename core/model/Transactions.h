/*
 * Holds two independent lists of shared pointers, trades and pre-orders; each offers a read-only
 * view, a mutable reference for in-place edits and a setter that replaces the whole list by move.
 */
#pragma once
// The customer's trades and pre-orders, held together for the user record.
#include <memory>
#include <vector>

class Trade;
class Preorder;

class Transactions {
public:
    const std::vector<std::shared_ptr<Trade>>& trades() const { return m_trades; }
    std::vector<std::shared_ptr<Trade>>& trades() { return m_trades; }
    void setTrades(std::vector<std::shared_ptr<Trade>> value) { m_trades = std::move(value); }
    const std::vector<std::shared_ptr<Preorder>>& preOrders() const { return m_preOrders; }
    std::vector<std::shared_ptr<Preorder>>& preOrders() { return m_preOrders; }
    void setPreOrders(std::vector<std::shared_ptr<Preorder>> value) { m_preOrders = std::move(value); }

private:
    std::vector<std::shared_ptr<Trade>> m_trades;
    std::vector<std::shared_ptr<Preorder>> m_preOrders;
};
